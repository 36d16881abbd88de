// Physics costs: ray casts against the sea floor (a 512 x 512 heightfield) strewn with 200
// boxes, and one physics step carrying the game's expected load (the submarine as a kinematic
// body, 60 trigger volumes, the walking player's mover, a sphere cast and six ray casts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/Physics.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/TerrainCollider.h"
#include "support/TestEngine.h"

namespace {

using namespace hadal;

constexpr int kGrid = 512;
constexpr float kFloorSize = 1024;

// A headless engine on a scratch folder; the world starts empty.
struct Bench {
  test::TestEngine engine;
  World& world() { return engine.world(); }
  IPhysicsBackend& physics() { return *engine.engine().backends().physics; }
};

template <class T>
T& Add(World& world, const char* name, Vec3 position, std::unique_ptr<T> component) {
  SceneObject& o = world.CreateObject(name);
  o.transform().setPosition(position);
  return static_cast<T&>(o.AddComponent(std::move(component)));
}

// Rolling ground with ridges, heights 0 to 1.
TerrainCollider& AddSeaFloor(World& world) {
  std::vector<float> heights(kGrid * kGrid);
  for (int z = 0; z < kGrid; ++z)
    for (int x = 0; x < kGrid; ++x)
      heights[z * kGrid + x] = 0.5f + 0.25f * std::sin(x * 0.05f) * std::cos(z * 0.04f) +
                               0.2f * std::sin((x + z) * 0.13f);
  auto t = std::make_unique<TerrainCollider>();
  t->size = {kFloorSize, 60, kFloorSize};
  t->SetHeights(kGrid, std::move(heights));
  return Add(world, "SeaFloor", {0, -40, 0}, std::move(t));
}

void AddRocks(World& world, const TerrainCollider& floor, int count, std::mt19937& rng) {
  std::uniform_real_distribution<float> across(0, kFloorSize), size(1, 12);
  for (int i = 0; i < count; ++i) {
    auto box = std::make_unique<BoxCollider>();
    box->size = {size(rng), size(rng), size(rng)};
    Vec3 at{across(rng), 0, across(rng)};
    at.y = floor.SampleHeight(at) + box->size.y * 0.3f;
    Add(world, "Rock", at, std::move(box));
  }
}

struct Ray {
  Vec3 origin, direction;
};

// Sensor-like rays: a little above the floor, mostly level, 60 units long.
std::vector<Ray> SkimmingRays(const TerrainCollider& floor, int count, std::mt19937& rng) {
  std::uniform_real_distribution<float> across(60, kFloorSize - 60), angle(0, 6.2831853f),
      tilt(-0.3f, 0.1f);
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    Vec3 o{across(rng), 0, across(rng)};
    o.y = floor.SampleHeight(o) + 3;
    const float a = angle(rng);
    rays.push_back({o, Normalized(Vec3{std::cos(a), tilt(rng), std::sin(a)})});
  }
  return rays;
}

void BM_RaycastSeaFloorWithRocks(benchmark::State& state) {
  Bench b;
  std::mt19937 rng(11);
  TerrainCollider& floor = AddSeaFloor(b.world());
  AddRocks(b.world(), floor, 200, rng);
  const std::vector<Ray> rays = SkimmingRays(floor, 10000, rng);
  b.physics().Step(b.world(), Time::kFixedStep);
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays)
      hits += b.physics().Raycast(r.origin, r.direction, 60, LayerMask::Everything()).has_value();
    benchmark::ClobberMemory();
  }
  // Shown as the time one cast takes.
  state.counters["per_cast"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * rays.size(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hit_share"] = static_cast<double>(hits) / (state.iterations() * rays.size());
}
BENCHMARK(BM_RaycastSeaFloorWithRocks)->Unit(benchmark::kMillisecond);

// The outside world with the submarine and its trigger volumes, and the cabin far above it
// with the player walking about.
struct GameLoad {
  Bench b;
  SceneObject* sub = nullptr;
  CharacterMover* player = nullptr;
  float t = 0;

  GameLoad() {
    std::mt19937 rng(5);
    World& w = b.world();
    TerrainCollider& floor = AddSeaFloor(w);
    AddRocks(w, floor, 200, rng);
    auto body = std::make_unique<Body>();
    body->motion = BodyMotion::Kinematic;
    Body& subBody =
        Add(w, "FakeSub", {512, floor.SampleHeight({512, 0, 512}) + 10, 512}, std::move(body));
    sub = &subBody.object();
    sub->AddComponent<BoxCollider>().size = {2, 1.5f, 4};
    // Checkpoints and event volumes along the route, a few of them around the start.
    std::uniform_real_distribution<float> route(-60, 60), size(4, 20);
    for (int i = 0; i < 60; ++i) {
      auto v = std::make_unique<BoxCollider>();
      v->isTrigger = true;
      v->size = {size(rng), 30, size(rng)};
      Add(w, "Volume", sub->transform().position() + Vec3{route(rng), 0, route(rng)}, std::move(v));
    }
    // The cabin: floor, four walls and a ceiling, far above the sea.
    const Vec3 cabin{0, 500, 0};
    const Vec3 parts[][2] = {{{0, -0.5f, 0}, {8, 1, 8}},   {{0, 3.5f, 0}, {8, 1, 8}},
                             {{4.5f, 1.5f, 0}, {1, 4, 8}}, {{-4.5f, 1.5f, 0}, {1, 4, 8}},
                             {{0, 1.5f, 4.5f}, {8, 4, 1}}, {{0, 1.5f, -4.5f}, {8, 4, 1}}};
    for (const auto& p : parts) {
      auto box = std::make_unique<BoxCollider>();
      box->size = p[1];
      Add(w, "CabinPart", cabin + p[0], std::move(box));
    }
    player = &Add(w, "Player", cabin + Vec3{0, 1.1f, 0}, std::make_unique<CharacterMover>());
    b.physics().Step(w, Time::kFixedStep);
  }

  // What one physics step of the game asks of the physics.
  int Step() {
    IPhysicsBackend& p = b.physics();
    t += Time::kFixedStep;
    const Vec3 at = sub->transform().position() + Vec3{std::cos(t) * 0.05f, 0, std::sin(t) * 0.05f};
    sub->transform().setPosition(at);
    player->Move({std::cos(t * 0.7f) * 0.02f, -0.02f, std::sin(t * 0.7f) * 0.02f});
    int hits = 0;
    const Vec3 sensors[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (const Vec3& d : sensors) hits += p.Raycast(at, d, 40, LayerMask::Everything()).has_value();
    const Vec3 eye = player->transform().position() + Vec3{0, 0.6f, 0};
    hits += p.Raycast(eye, {0.6f, -0.2f, 0.77f}, 3, LayerMask::Everything()).has_value();
    hits += p.Raycast(player->transform().position(), {1, 0, 0}, 0.6f, LayerMask::Everything())
                .has_value();
    hits += p.SphereCast(player->transform().position(), 0.5f, {0, 1, 0}, 0.58f,
                         LayerMask::Everything())
                .has_value();
    p.Step(b.world(), Time::kFixedStep);
    return hits;
  }
};

void BM_PhysicsStepGameLoad(benchmark::State& state) {
  GameLoad g;
  int hits = 0;
  for (auto _ : state) hits += g.Step();
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PhysicsStepGameLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
