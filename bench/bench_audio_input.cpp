// Load time of the game's sounds and the per-frame cost of input and audio bookkeeping.
//   BM_SynthesizeAllSounds: making every shipped recipe, what the window pays at start-up.
//   BM_InputPoll: one poll of the shipped bindings with a pad, keys, mouse and two touch
//     controls in play (per frame; goal: a few microseconds).
//   BM_NullAudioFrame: 60 playing sources updated and advanced for one frame (headless).
#include <SDL2/SDL_gamecontroller.h>
#include <benchmark/benchmark.h>

#include "engine/audio/NullAudio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/input/InputService.h"
#include "platform/input/TouchPad.h"

namespace hadal {
namespace {

void BM_SynthesizeAllSounds(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    SoundLibrary lib = SoundLibrary::Load(HADAL_TEST_ASSET_DIR "/audio", nullptr);
    seconds = 0;
    for (const auto& name : lib.Names()) seconds += lib.Samples(name)->seconds();
    benchmark::DoNotOptimize(seconds);
  }
  state.counters["sound_seconds"] = seconds;
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

void BM_InputPoll(benchmark::State& state) {
  InputService input(nullptr, HADAL_TEST_ASSET_DIR, "");
  input.ConnectController(1, "pad");
  TouchPad stick, look;
  stick.control = "MoveStick";
  stick.areaMax = {0.5f, 1};
  stick.stickRadius = 100;
  look.control = "LookPad";
  look.areaMin = {0.5f, 0};
  input.AddTouchControl(stick);
  input.AddTouchControl(look);
  input.TouchDown(1, {100, 100});
  input.SetKey("W", true);
  float x = 0;
  for (auto _ : state) {
    x = x > 1 ? -1 : x + 0.01f;
    input.SetControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTX, x);
    input.AddMouseMotion({3, -1});
    input.TouchMove(1, {100 + 50 * x, 100});
    input.Poll();
    benchmark::DoNotOptimize(input.GetPlayer(0).GetAxis("MovementX"));
  }
}
BENCHMARK(BM_InputPoll)->Unit(benchmark::kMicrosecond);

void BM_NullAudioFrame(benchmark::State& state) {
  NullAudio audio(nullptr, HADAL_TEST_ASSET_DIR);
  std::vector<IAudio::SourceId> ids;
  for (int i = 0; i < 60; ++i) {
    const IAudio::SourceId id = audio.CreateSource();
    SoundSettings s;
    s.clip = i % 2 ? "MotorHum" : "WaterRush";
    s.loop = true;
    s.group = "Environment";
    audio.UpdateSource(id, s);
    audio.Play(id);
    ids.push_back(id);
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
    for (IAudio::SourceId id : ids) {
      SoundSettings s = audio.Record(id)->settings;
      s.volume = 0.5f + 0.5f * (t - static_cast<int>(t));
      audio.UpdateSource(id, s);
    }
    audio.Update(1.0f / 60);
  }
}
BENCHMARK(BM_NullAudioFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hadal

BENCHMARK_MAIN();
