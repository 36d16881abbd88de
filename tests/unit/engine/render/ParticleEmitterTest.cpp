// Particle effects: play, stop and the life of particles, simulated in the frame step so that
// headless runs keep the same state a window draws; a box of drifting snow that is full as soon
// as it is switched on, and the same flakes for the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ParticleEmitter.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

const char* kSpray = R"({"objects": [
  {"name": "Spray", "rotation": [-90, 0, 0], "components": [{"type": "ParticleEmitter",
     "rate": 50, "lifetime": 1, "speed": 2, "spread": 0, "startSize": 0.1, "endSize": 0.5,
     "colorOverLife": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 0, 0, 0]}]}]},
  {"name": "Burst", "components": [{"type": "ParticleEmitter", "playOnAwake": true,
     "looping": false, "duration": 0.2, "rate": 0, "burst": 12, "lifetime": 0.5}]}
]})";

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Open("P", kSpray); }
  ParticleEmitter& Emitter(const char* name) {
    return *t.world().FindActive(name)->GetComponent<ParticleEmitter>();
  }
  test::TestEngine t{0.02f};
};

TEST_F(ParticleTest, PlaysAtItsRateAndStops) {
  ParticleEmitter& e = Emitter("Spray");
  EXPECT_FALSE(e.isPlaying());
  e.Play();
  EXPECT_TRUE(e.isPlaying());
  t.Step(25);  // half a second at 50 a second
  EXPECT_NEAR(e.particleCount(), 25, 1);
  e.Stop();
  EXPECT_FALSE(e.isPlaying());
  t.Step(60);  // the last ones die within their lifetime and a little
  EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesTravelAlongTheForwardAxis) {
  ParticleEmitter& e = Emitter("Spray");  // turned to point up
  e.Play();
  t.Step(10);
  ASSERT_GT(e.particleCount(), 0);
  for (const Particle& p : e.particles()) {
    EXPECT_NEAR(p.velocity.x, 0, 1e-4f);
    EXPECT_GT(p.velocity.y, 0);
    EXPECT_NEAR(p.velocity.z, 0, 1e-4f);
  }
}

TEST_F(ParticleTest, SizeAndColourFollowTheirLife) {
  ParticleEmitter& e = Emitter("Spray");
  Particle p;
  p.lifetime = 2;
  p.age = 1;
  EXPECT_FLOAT_EQ(e.SizeAt(p), 0.3f);
  EXPECT_EQ(e.ColorAt(p), (Color{1, 0.5f, 0.5f, 0.5f}));
  p.age = 0;
  EXPECT_EQ(e.ColorAt(p), (Color{1, 1, 1, 1}));
}

TEST_F(ParticleTest, ABurstPlaysOnAwakeForItsDuration) {
  ParticleEmitter& e = Emitter("Burst");
  EXPECT_TRUE(e.isPlaying());
  EXPECT_EQ(e.particleCount(), 12);
  t.Step(11);  // 0.22 s: past its duration
  EXPECT_FALSE(e.isPlaying());
  t.Step(30);
  EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticleTest, ClearRemovesEverything) {
  ParticleEmitter& e = Emitter("Spray");
  e.Play();
  t.Step(5);
  e.Clear();
  EXPECT_FALSE(e.isPlaying());
  EXPECT_EQ(e.particleCount(), 0);
}

const char* kSnow = R"({"objects": [
  {"name": "Snow", "active": false, "position": [10, 0, 0], "rotation": [0, 90, 0],
   "components": [{"type": "ParticleEmitter", "playOnAwake": true, "prewarm": true,
     "seed": 77, "rate": 40, "lifetime": 5, "speed": 0, "boxSize": [4, 2, 8]}]}
]})";

TEST(ParticleSnow, AWarmBoxIsFullWhenSwitchedOnAndHoldsItsFlakesInTheBox) {
  test::TestEngine t{0.02f};
  t.Open("P", kSnow);
  SceneObject& snow = *t.world().FindIncludingInactive("Snow");
  snow.SetActive(true);
  const ParticleEmitter& e = *snow.GetComponent<ParticleEmitter>();
  // A lifetime's worth at once (40 a second for about 5 seconds).
  EXPECT_GT(e.particleCount(), 150);
  EXPECT_LT(e.particleCount(), 260);
  // Turned a quarter round, the box's 8 units along its forward axis lie along the world's x.
  bool spreadAlongX = false;
  for (const Particle& p : e.particles()) {
    EXPECT_LE(std::fabs(p.position.x - 10), 4.001f);
    EXPECT_LE(std::fabs(p.position.y), 1.001f);
    EXPECT_LE(std::fabs(p.position.z), 2.001f);
    spreadAlongX = spreadAlongX || std::fabs(p.position.x - 10) > 2.5f;
  }
  EXPECT_TRUE(spreadAlongX);
  // Switched off and on again it starts full again, with no particles left over.
  snow.SetActive(false);
  snow.SetActive(true);
  EXPECT_LT(e.particleCount(), 260);
}

TEST(ParticleSnow, TheSameSeedGivesTheSameFlakesAndAnotherSeedOthers) {
  auto first = [](int seed) {
    test::TestEngine t{0.02f};
    t.Open("P", kSnow);
    SceneObject& snow = *t.world().FindIncludingInactive("Snow");
    snow.GetComponent<ParticleEmitter>()->SetSeed(static_cast<unsigned>(seed));
    snow.SetActive(true);
    return snow.GetComponent<ParticleEmitter>()->particles().front().position;
  };
  const Vec3 a = first(77), b = first(77), c = first(78);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.z, b.z);
  EXPECT_NE(a.x, c.x);
}

}  // namespace
}  // namespace hadal
