// Particle effects: play, stop and the life of particles, simulated in the frame step so that
// headless runs keep the same state a window draws.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hadal
