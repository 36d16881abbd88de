// The game scene's own costs, headless: one frame with exactly one physics step (every
// component's steps, the physics simulation and its reports, the null renderer's walk), the
// frame's plan a renderer draws from, and a checkpoint save of the whole scene (collect every
// save object, serialize, store, flush).
// The frame also runs with every hazard under way at once (fire, steam, water, the creature).
// Goals: a frame <= 12 us with the hazards; the plan <= 3 us; a checkpoint save <= 2 ms median.
#include <benchmark/benchmark.h>

#include "engine/core/WorldControl.h"
#include "engine/render/FramePlan.h"
#include "game/core/AndroidMounter.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/events/FireManagerScript.h"
#include "game/events/MonsterModelScript.h"
#include "game/events/RisingWaterScript.h"
#include "game/events/SteamEffectManager.h"
#include "game/sub/SubController.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Boots through the storage mount (so saves have somewhere to go), then opens the game scene.
void OpenMainScene(test::TestEngine& t) {
  t.Open("BenchBoot",
         R"({"objects": [{"name": "Mount", "components": [{"type": "AndroidMounter"}]}]})");
  t.Step();
  WorldControl(t.world()).LoadSceneNow("MainScene");
  t.Step(3);  // first-frame steps and the load check out of the way
}

// The sub thrusts ahead and astern by turns while it turns, so the motion, readouts, sensors
// and sounds all have work, yet it stays at its start: cruising on would take it into the rock
// near by within a long run, and the scene would open again in the middle of the figures.
void BM_MainSceneFrame(benchmark::State& state) {
  test::TestEngine t(Time::kFixedStep);
  OpenMainScene(t);
  SubController* sub = t.world().FindActive("FakeSub")->GetComponent<SubController>();
  int frame = 0;
  for (auto _ : state) {
    sub->AddVelocity((frame++ % 2 == 0) ? 1.0f : -1.0f, {0, 0.2f, 0});
    t.Step();
  }
  state.counters["objects"] = static_cast<double>(t.world().objects().size());
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

// The same frame with every hazard of the dive under way at once: the cabin fire growing, every
// steam vent burst, the water rising to its last goal and the creature moving.
void BM_MainSceneFrameWithHazards(benchmark::State& state) {
  test::TestEngine t(Time::kFixedStep);
  OpenMainScene(t);
  World& w = t.world();
  SubController* sub = w.FindActive("FakeSub")->GetComponent<SubController>();
  for (FireManagerScript* f : w.Enabled<FireManagerScript>()) f->GrowFire = true;
  for (SteamEffectManager* s : w.Enabled<SteamEffectManager>())
    for (int i = 0; i < static_cast<int>(s->Steam.size()); ++i) s->ActivateSteam(i);
  for (RisingWaterScript* r : w.Enabled<RisingWaterScript>())
    if (!r->Goals.empty()) r->TriggerWater(static_cast<int>(r->Goals.size()) - 1);
  for (MonsterModelScript* m : w.Enabled<MonsterModelScript>()) m->amactive = true;
  t.Step(3);
  const std::string scene = w.activeSceneName();
  int frame = 0;
  for (auto _ : state) {
    sub->AddVelocity((frame++ % 2 == 0) ? 1.0f : -1.0f, {0, 0.2f, 0});
    t.Step();
  }
  // A run whose scene changed under it (the player burnt to death) measured something else.
  if (w.activeSceneName() != scene) state.SkipWithError("the game scene closed during the run");
  state.counters["fires"] = static_cast<double>(w.Enabled<FireManagerScript>().size());
}
// Twenty seconds of the dive, a fixed count: every hazard has work by then, and a run left to
// go on until the timer is satisfied lets them take their course out of the scene.
BENCHMARK(BM_MainSceneFrameWithHazards)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// What either renderer works out before it draws: the game scene's cameras in order, what each
// one sees, the lights and the UI layout, at 1280x720.
void BM_MainScenePlan(benchmark::State& state) {
  test::TestEngine t(Time::kFixedStep);
  OpenMainScene(t);
  std::size_t meshes = 0;
  UiLayoutCache ui;  // kept across frames, as the renderer keeps it
  for (auto _ : state) {
    const FramePlan plan = PlanFrame(t.world(), {1280, 720}, ui);
    meshes = plan.passes.empty() ? 0 : plan.passes.back().meshes.size();
    benchmark::DoNotOptimize(plan.lights.data());
  }
  state.counters["objects"] = static_cast<double>(t.world().objects().size());
  state.counters["meshes"] = static_cast<double>(meshes);
}
BENCHMARK(BM_MainScenePlan)->Unit(benchmark::kMicrosecond);

void BM_MainSceneCheckpointSave(benchmark::State& state) {
  test::TestEngine t(Time::kFixedStep);
  OpenMainScene(t);
  SaveLoadManagerScript* manager =
      t.world().FindActive("GameManager")->GetComponent<SaveLoadManagerScript>();
  for (auto _ : state) manager->ActivateCheckpoint();
  state.counters["bytes"] = static_cast<double>(AndroidMounter::cachedProgress.size());
  state.counters["records"] = static_cast<double>(manager->PopulateSaveData().Data.size());
}
BENCHMARK(BM_MainSceneCheckpointSave)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace hadal

BENCHMARK_MAIN();
