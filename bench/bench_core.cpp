// One frame of the core loop: 2,000 objects with 5 components each, every component taking its
// physics step, frame step and end-of-frame step. The figure that matters is BM_CoreFrame's
// "s_per_callback" (shown in ns): the loop's cost per component callback, goal <= 50 ns.
// BM_EngineFrame adds what the headless backends do each frame, for comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/WorldControl.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Five small component types, each doing a little work in each step (as the game's
// instruments do: read a value, move a number), so the loop is measured with real calls.
template <int N>
class BenchPart : public Component {
 public:
  float value = N;
  void OnPhysicsStep() override { value += 0.5f; }
  void OnFrame() override { value *= 0.999f; }
  void OnEndOfFrame() override { value -= 0.25f; }
  static void Declare(Declaration<BenchPart>& d) { d.field("value", &BenchPart::value); }
};

#define HADAL_BENCH_PART(Name, N)                                                  \
  class Name : public BenchPart<N> {                                               \
    HADAL_COMPONENT(Name)                                                          \
   public:                                                                         \
    static void Declare(Declaration<Name>& d) { d.template base<BenchPart<N>>(); } \
  };                                                                               \
  HADAL_REGISTER_COMPONENT(Name)

HADAL_BENCH_PART(BenchPartA, 1);
HADAL_BENCH_PART(BenchPartB, 2);
HADAL_BENCH_PART(BenchPartC, 3);
HADAL_BENCH_PART(BenchPartD, 4);
HADAL_BENCH_PART(BenchPartE, 5);

constexpr int kObjects = 2000;
constexpr int kComponentsPerObject = 5;
constexpr int kCallbacksPerComponent = 3;  // physics step, frame step, end-of-frame step

// 200 panels of 10 objects each (a root and nine children, as a cabin's instruments are).
void BuildScene(World& w) {
  auto addParts = [](SceneObject& o) {
    o.AddComponent<BenchPartA>();
    o.AddComponent<BenchPartB>();
    o.AddComponent<BenchPartC>();
    o.AddComponent<BenchPartD>();
    o.AddComponent<BenchPartE>();
  };
  for (int p = 0; p < kObjects / 10; ++p) {
    SceneObject& root = w.CreateObject("Panel" + std::to_string(p));
    addParts(root);
    for (int c = 0; c < 9; ++c) addParts(w.CreateObject("Part" + std::to_string(c), &root));
  }
}

void CountCallbacks(benchmark::State& state) {
  const double callbacks = double(kObjects) * kComponentsPerObject * kCallbacksPerComponent;
  state.counters["callbacks"] = callbacks;
  state.counters["s_per_callback"] = benchmark::Counter(
      callbacks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The world's frame alone: scene changes, input poll, first-frame steps, physics steps, frame
// steps, routines, end-of-frame steps, destruction.
void BM_CoreFrame(benchmark::State& state) {
  test::TestEngine t(Time::kFixedStep);  // exactly one physics step a frame
  BuildScene(t.world());
  t.Step();  // the first-frame steps out of the way
  for (auto _ : state) WorldControl(t.world()).RunFrame(Time::kFixedStep);
  CountCallbacks(state);
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

// The headless engine's whole frame: the same, plus what the backends do with it (the physics
// scene's sync, the null renderer planning the frame).
void BM_EngineFrame(benchmark::State& state) {
  test::TestEngine t(Time::kFixedStep);
  BuildScene(t.world());
  t.Step();
  for (auto _ : state) t.Step();
  CountCallbacks(state);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hadal

BENCHMARK_MAIN();
