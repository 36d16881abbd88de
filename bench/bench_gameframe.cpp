// The game scene's frame in the window, as a player sees it at 1280 x 720: MainScene with its
// cabin, instruments, outside camera and UI, every step of the frame (logic, physics, sound
// update, drawing, the swap). It is paired in one process with a loop that only clears and
// swaps the same window, and the two alternate in short rounds, so that both see the same load
// on a shared machine; the program prints both medians and their ratio. The game scene's
// frame is measured at full render scale and at each lower scale in the same rounds (the 3D
// view drawn smaller and scaled up, the UI at full size), the default scale among them.
// Each round's two medians give one ratio; the program prints the least, the median and the
// largest of them. Goals: at the default render scale a ratio of at most 3 and at most 6 ms of
// processor time a frame (all threads); at full scale a ratio of at most 5 and at most 6 ms
// median; with the process held to two cores (bench/run-all.sh runs it so a second time), at
// most 16.7 ms median at the default scale (60 frames a second). It also prints what the frame
// pacer's wait costs a core.
//
// Needs a display: bench/run-all.sh starts it under xvfb-run (Mesa's llvmpipe there).
//   bench_gameframe [ROUNDS] [FRAMES_PER_ROUND]
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FramePacer.h"
#include "engine/app/HeapSettings.h"
#include "engine/app/WindowedApp.h"
#include "engine/core/WorldControl.h"
#include "engine/render/GlRenderer.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of the whole process (every thread: llvmpipe shades on a pool of them), in
// milliseconds. On a busy machine it moves much less than the wall time.
double ProcessorMilliseconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Processor time of the calling thread alone, in milliseconds.
double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What the frame pacer's wait costs the main thread: the share of one core it takes while it
// waits out the rest of a slot, over waits as long as a frame's spare time at 60 a second.
double PacerShareOfCore(int waits) {
  const double cpu = ThreadMilliseconds();
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < waits; ++i) SleepUntil(Clock::now() + std::chrono::milliseconds(8));
  return 100 * (ThreadMilliseconds() - cpu) / MillisecondsSince(start);
}

// Boots through the storage mount, as the game does, then opens the game scene.
void OpenMainScene(test::TestEngine& t) {
  t.Open("BenchBoot",
         R"({"objects": [{"name": "Mount", "components": [{"type": "AndroidMounter"}]}]})");
  t.Step();
  WorldControl(t.world()).LoadSceneNow("MainScene");
}

int Run(int rounds, int framesPerRound) {
  test::TestEngine t{test::TestEngine::WindowLater{}};
  WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.offscreen = true;
  WindowedApp& app = t.OpenWindow(o);
  OpenMainScene(t);
  // Past the opening fade, into the lit cabin; textures, atlases and meshes are made by then.
  for (int i = 0; i < 360; ++i) app.Frame(1.0f / 60);

  // Every scale the settings page offers.
  std::vector<float> scales = {1.0f, 0.75f, 0.5f, 0.35f};
  if (std::find(scales.begin(), scales.end(), kDefaultRenderScale) == scales.end())
    scales.push_back(kDefaultRenderScale);
  std::vector<double> clear, clearCpu;
  std::vector<std::vector<double>> game(scales.size()), gameCpu(scales.size());
  // Each round's game-scene median over the same round's clear-and-swap median: a pair that saw
  // the same load.
  std::vector<std::vector<double>> ratios(scales.size());
  for (int round = 0; round < rounds; ++round) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1280, 720);
    double cpu = ProcessorMilliseconds();
    std::vector<double> roundClear;
    for (int i = 0; i < framesPerRound; ++i) {
      const Clock::time_point start = Clock::now();
      glClearColor(0.1f, 0.1f, 0.12f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      app.context().Swap();
      glFinish();
      roundClear.push_back(MillisecondsSince(start));
    }
    clear.insert(clear.end(), roundClear.begin(), roundClear.end());
    clearCpu.push_back((ProcessorMilliseconds() - cpu) / framesPerRound);
    for (std::size_t s = 0; s < scales.size(); ++s) {
      app.renderer().SetRenderScale(scales[s]);
      app.Frame(1.0f / 60);  // the view image takes its new size outside the measure
      cpu = ProcessorMilliseconds();
      std::vector<double> roundGame;
      for (int i = 0; i < framesPerRound; ++i) {
        const Clock::time_point start = Clock::now();
        app.Frame(1.0f / 60);
        glFinish();
        roundGame.push_back(MillisecondsSince(start));
      }
      gameCpu[s].push_back((ProcessorMilliseconds() - cpu) / framesPerRound);
      game[s].insert(game[s].end(), roundGame.begin(), roundGame.end());
      const double c = Median(roundClear);
      ratios[s].push_back(c > 0 ? Median(roundGame) / c : 0.0);
    }
  }
  const FrameReport r = app.renderer().lastFrame();
  const double c = Median(clear), cc = Median(clearCpu);
  std::printf(
      "game scene %s at 1280x720: %d cameras, %d mesh draws, %d lights, %d texts, "
      "%d images\n",
      t.world().activeSceneName().c_str(), static_cast<int>(r.cameras.size()), r.meshesDrawn,
      r.lightsUsed, r.textsDrawn, r.imagesDrawn);
  std::printf("clear-and-swap frame: median %.3f ms, 90th percentile %.3f ms (%zu frames)\n", c,
              Percentile(clear, 0.9), clear.size());
  for (std::size_t s = 0; s < scales.size(); ++s) {
    const double g = Median(game[s]), gc = Median(gameCpu[s]);
    const auto [low, high] = std::minmax_element(ratios[s].begin(), ratios[s].end());
    std::printf(
        "game scene frame at render scale %.2f%s: median %.3f ms, 90th percentile %.3f ms "
        "(%zu frames); ratio to clear-and-swap over %d rounds: min %.2f, median %.2f, max "
        "%.2f; processor time a frame, all threads: %.3f ms (clear-and-swap %.3f ms)\n",
        static_cast<double>(scales[s]), scales[s] == kDefaultRenderScale ? " (default)" : "", g,
        Percentile(game[s], 0.9), game[s].size(), rounds, *low, Median(ratios[s]), *high, gc, cc);
  }
  std::printf(
      "goals: at the default scale a ratio of at most 3 and processor time of at most 6 ms; at "
      "full scale a ratio of at most 5 and a median of at most 6 ms; with the process held to "
      "two cores, a median of at most 16.7 ms at the default scale\n");
  std::printf("frame pacer waiting out 8 ms slots: %.2f %% of a core (goal: at most 1 %%)\n",
              PacerShareOfCore(60));
  return 0;
}

}  // namespace
}  // namespace hadal

int main(int argc, char** argv) {
  hadal::ApplyHeapSettings();  // as the game's own main does, so the figures are the game's
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_gameframe needs a display: run it under xvfb-run\n");
    return 2;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 25;
  return hadal::Run(rounds, frames);
}
