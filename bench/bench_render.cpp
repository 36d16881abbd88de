// Frame time of the RenderTest room at 1280 x 720 on the GL renderer, brought up to the load
// the cabin is expected to carry (40 objects, 6 lights, 3 world-space texts, a 320 x 240
// render target drawn every frame), against a loop that only clears and swaps the same window.
// Both run in one process under Xvfb and llvmpipe; the program prints both medians and their
// ratio. Goals: 60 frames a second or better, at most 4 times the clear-only frame.
//
// Needs a display: bench/run-all.sh starts it under xvfb-run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/app/WindowedApp.h"
#include "engine/core/WorldControl.h"
#include "engine/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextElement.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

struct Rig {
  test::TestEngine engine{test::TestEngine::WindowLater{}};
  WindowedApp* app = nullptr;  // owned by the engine
};

Rig& TheRig() {
  static Rig rig = [] {
    Rig r;
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = true;
    r.app = &r.engine.OpenWindow(o);
    return r;
  }();
  return rig;
}

template <class T>
int Count(const World& w) {
  return static_cast<int>(w.FindActiveObjectsOfType<T>().size());
}

// Adds boxes, lights and readouts to the RenderTest room until it carries the cabin's load.
void LoadCabinScene(World& world) {
  WorldControl(world).LoadSceneNow("RenderTest");

  Material* metal = world.FindIncludingInactive("Materials/Metal")->GetComponent<Material>();
  for (int i = 0; Count<MeshRenderer>(world) < 40; ++i) {
    SceneObject& o = world.CreateObject("Gauge" + std::to_string(i));
    o.transform().setPosition({-2.6f + 0.35f * static_cast<float>(i % 16),
                               2.3f + 0.3f * static_cast<float>(i / 16), 3.3f});
    o.transform().setLocalScale({0.25f, 0.2f, 0.1f});
    o.AddComponent<MeshRenderer>().setMaterial(metal);
  }
  for (int i = 0; Count<Light>(world) < 6; ++i) {
    SceneObject& o = world.CreateObject("Indicator" + std::to_string(i));
    o.transform().setPosition({2.5f, 0.5f + static_cast<float>(i), -1});
    Light& l = o.AddComponent<Light>();
    l.cullingMask = 1;
    l.color = {0.2f, 1, 0.3f, 1};
    l.range = 3;
  }
  auto worldTexts = [&] {
    int n = 0;
    for (Canvas* c : world.FindActiveObjectsOfType<Canvas>())
      if (c->isWorldSpace()) ++n;
    return n;
  };
  for (int i = 0; worldTexts() < 3; ++i) {
    SceneObject& canvas = world.CreateObject("Readout" + std::to_string(i));
    canvas.transform().setPosition({-2.9f, 1.2f + 0.5f * static_cast<float>(i), 1});
    canvas.transform().setEulerAngles({0, -90, 0});
    canvas.transform().setLocalScale({0.004f, 0.004f, 0.004f});
    canvas.AddComponent<Canvas>().renderMode = CanvasMode::World;
    canvas.AddComponent<RectTransform>().sizeDelta = {300, 80};
    SceneObject& text = world.CreateObject("Text", &canvas);
    TextElement& t = text.AddComponent<TextElement>();
    t.text = "x - 0" + std::to_string(90 + i);
    t.font = "mono";
    t.fontSize = 40;
    t.color = {0.3f, 1, 0.5f, 1};
  }
}

void BM_ClearAndSwap(benchmark::State& state) {
  Rig& rig = TheRig();
  WindowedContext& context = rig.app->context();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, 1280, 720);
  for (auto _ : state) {
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    context.Swap();
  }
}

void BM_CabinFrame(benchmark::State& state) {
  Rig& rig = TheRig();
  World& world = rig.engine.world();
  if (world.activeSceneName() != "RenderTest") LoadCabinScene(world);
  for (int i = 0; i < 10; ++i) rig.app->Frame(1.0f / 60);  // textures, atlases, meshes made
  for (auto _ : state) rig.app->Frame(1.0f / 60);
  const FrameReport r = rig.app->renderer().lastFrame();
  state.counters["meshes"] = r.meshesDrawn;
  state.counters["lights"] = r.lightsUsed;
  state.counters["texts"] = r.textsDrawn;
  state.counters["cameras"] = static_cast<double>(r.cameras.size());
}

BENCHMARK(BM_ClearAndSwap)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CabinFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Keeps the median of each benchmark as it is reported.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;  // milliseconds
};

}  // namespace
}  // namespace hadal

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_render needs a display: run it under xvfb-run\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  hadal::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double clear = reporter.medians["BM_ClearAndSwap"];
  const double frame = reporter.medians["BM_CabinFrame"];
  if (clear > 0 && frame > 0)
    std::printf(
        "median clear-and-swap %.3f ms, median cabin frame %.3f ms (%.0f frames a second), "
        "ratio %.2f (goals: 60 frames a second, ratio at most 4)\n",
        clear, frame, 1000.0 / frame, frame / clear);
  benchmark::Shutdown();
  return 0;
}
