// Cabin fires: spots growing one after another, the spray, the crackle's loudness and the
// damage the flames do.
#include <gtest/gtest.h>

#include "game/common/CaptionScript.h"
#include "game/events/FireDamagerScript.h"
#include "game/events/FireManagerScript.h"
#include "game/events/FireScript.h"
#include "game/player/PlayerHealthScript.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::DeclaredField;
using test::Get;

constexpr float kDt = 0.02f;  // one physics step a frame

// Three spots at 0.5 growth per second; the player stands in the flames of spot 0, a diver
// (not tagged "Player") in those of spot 1.
const char* kScene = R"({"objects": [
  {"name": "Fire", "components": [
    {"type": "FireManagerScript", "Fires": ["Spot0", "Spot1", "Spot2"], "GrowFireSpeed": 0.5,
     "ExtinguishSpeed": 0.1, "FireSound": "Fire", "IgniteCaption": "[Fire]",
     "OutCaption": "[Out]"},
    {"type": "AudioSource", "clip": "FireCrackle", "loop": true, "volume": 0.5}]},
  {"name": "Spot0", "components": [{"type": "FireScript", "MyLight": "Spot0/Glow", "Manager": "Fire",
     "Effects": ["Spot0/Flames"]}],
   "children": [{"name": "Glow", "components": [{"type": "Light", "intensity": 2}]},
                {"name": "Flames", "components": [{"type": "ParticleEmitter", "rate": 40}]}]},
  {"name": "Spot1", "position": [10, 0, 0], "components": [{"type": "FireScript", "MyLight": "Spot1/Glow", "Manager": "Fire"}],
   "children": [{"name": "Glow", "components": [{"type": "Light", "intensity": 3}]}]},
  {"name": "Spot2", "position": [20, 0, 0], "components": [{"type": "FireScript", "MyLight": "Spot2/Glow", "Manager": "Fire"}],
   "children": [{"name": "Glow", "components": [{"type": "Light", "intensity": 1}]}]},
  {"name": "Flames0", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
    {"type": "FireDamagerScript", "DamageTick": 0.5, "MyDamage": 10, "MyFire": "Spot0"}]},
  {"name": "Flames1", "position": [10, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
    {"type": "FireDamagerScript", "DamageTick": 0.5, "MyDamage": 10, "MyFire": "Spot1"}]},
  {"name": "Player", "tag": "Player", "position": [0, 1, 0], "components": [
    {"type": "PlayerHealthScript", "CurrentHealth": 100},
    {"type": "Body", "motion": "kinematic"}, {"type": "SphereCollider", "radius": 0.3}]},
  {"name": "Captions", "components": [{"type": "CaptionScript", "MaxLines": 4}]},
  {"name": "Diver", "position": [10, 1, 0], "components": [
    {"type": "Body", "motion": "kinematic"}, {"type": "SphereCollider", "radius": 0.3}]}
]})";

class CabinFire : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Fire", kScene);
    t.Step();
  }
  FireManagerScript& manager() { return Get<FireManagerScript>(t, "Fire"); }
  FireScript& spot(int i) { return Get<FireScript>(t, "Spot" + std::to_string(i)); }
  float health() { return Get<PlayerHealthScript>(t, "Player").CurrentHealth; }
  // Seconds of frames, counted in frames so that float sums do not blur the edges.
  void Seconds(float s) { t.Step(static_cast<int>(s / kDt + 0.5f)); }

  test::TestEngine t{kDt};
};

TEST_F(CabinFire, SpotsGrowOneAfterAnotherAtTheirSpeed) {
  manager().GrowFire = true;
  Seconds(1);
  EXPECT_NEAR(spot(0).MyIntensity, 0.5f, 0.021f);
  EXPECT_EQ(spot(1).MyIntensity, 0);
  Seconds(1.1f);
  EXPECT_GT(spot(0).MyIntensity, 0.97f);
  EXPECT_LT(spot(0).MyIntensity, 1) << "a finished spot stays just under full";
  EXPECT_GT(spot(1).MyIntensity, 0);
  EXPECT_LT(spot(1).MyIntensity, 0.1f) << "the next one starts about 2 s after the first";
  Seconds(2);
  EXPECT_GT(spot(2).MyIntensity, 0);
  EXPECT_LT(spot(2).MyIntensity, 0.1f);
  Seconds(4);  // past the last spot nothing more changes
  EXPECT_LT(spot(2).MyIntensity, 1);
  EXPECT_GT(spot(2).MyIntensity, 0.97f);
}

struct LookCase {
  float intensity;
  float light;  // spot 0's light, scene brightness 2
  bool lit;
  bool flames;
};

class SpotLook : public CabinFire, public ::testing::WithParamInterface<LookCase> {};

// Size, light and flames follow the intensity on the next physics step; the light goes off
// below 0.01.
TEST_P(SpotLook, FollowsTheIntensity) {
  spot(0).MyIntensity = GetParam().intensity;
  t.Step();
  const float i = GetParam().intensity;
  EXPECT_EQ(spot(0).transform().localScale(), (Vec3{i, i, i}));
  EXPECT_FLOAT_EQ(Get<Light>(t, "Spot0/Glow").intensity, GetParam().light);
  EXPECT_EQ(Get<Light>(t, "Spot0/Glow").enabled(), GetParam().lit);
  EXPECT_EQ(Get<ParticleEmitter>(t, "Spot0/Flames").isPlaying(), GetParam().flames);
  EXPECT_FLOAT_EQ(Get<ParticleEmitter>(t, "Spot0/Flames").rate, 40 * i);
}

INSTANTIATE_TEST_SUITE_P(Intensities, SpotLook,
                         ::testing::Values(LookCase{0, 0, false, false},
                                           LookCase{0.004f, 0.008f, false, false},
                                           LookCase{0.005f, 0.01f, true, true},
                                           LookCase{0.5f, 1, true, true},
                                           LookCase{0.99f, 1.98f, true, true}));

TEST_F(CabinFire, SprayingTheGrowingSpotDoesNotLastButAFinishedOneGoesDownStepByStep) {
  manager().GrowFire = true;
  Seconds(1);
  const float growing = spot(0).MyIntensity;
  spot(0).Extinguish();
  EXPECT_NEAR(spot(0).MyIntensity, growing - 0.1f, 1e-5);
  t.Step();
  EXPECT_GT(spot(0).MyIntensity, growing) << "the manager rewrites the growing spot";
  EXPECT_TRUE(manager().GrowFire);

  Seconds(1.2f);  // spot 0 has finished, spot 1 grows
  const float full = spot(0).MyIntensity;
  for (int i = 1; i <= 3; ++i) {
    spot(0).Extinguish();
    t.Step();
    EXPECT_NEAR(spot(0).MyIntensity, full - 0.1f * static_cast<float>(i), 1e-4);
  }
  EXPECT_TRUE(manager().GrowFire);
}

TEST_F(CabinFire, PuttingOneSpotOutStopsTheSpreadAndLeavesTheOthersBurning) {
  manager().GrowFire = true;
  Seconds(2.5f);
  const float burning = spot(1).MyIntensity;
  spot(2).Extinguish();  // a spot at 0 goes below zero at once
  EXPECT_EQ(spot(2).MyIntensity, 0);
  EXPECT_FALSE(manager().GrowFire);
  Seconds(2);
  EXPECT_FLOAT_EQ(spot(1).MyIntensity, burning);
  EXPECT_EQ(spot(2).MyIntensity, 0);
}

TEST_F(CabinFire, TheCrackleIsAsLoudAsTheMeanIntensity) {
  auto& crackle = Get<AudioSource>(t, "Fire");
  t.Step();
  EXPECT_EQ(crackle.volume, 0) << "every spot out";
  spot(0).MyIntensity = 0.9f;
  spot(1).MyIntensity = 0.3f;
  t.Step();
  EXPECT_FLOAT_EQ(crackle.volume, 0.4f);
  for (int i = 0; i < 3; ++i) spot(i).MyIntensity = 0.99f;
  t.Step();
  EXPECT_FLOAT_EQ(crackle.volume, 0.99f);
}

// The crackle starts behind the player's back: its words come once when the first spot
// catches and once when the last flame is out, not at every step or every spot.
TEST_F(CabinFire, CaptionsSayWhenTheFireCatchesAndWhenItIsOut) {
  auto shown = [&] { return Get<CaptionScript>(t, "Captions").Shown(); };
  t.Step(5);
  EXPECT_EQ(shown(), "") << "an unlit fire says nothing";
  manager().GrowFire = true;
  t.Step(3);
  EXPECT_EQ(shown(), "[Fire]");
  Seconds(2.5f);  // the second spot catches too
  EXPECT_EQ(shown(), "[Fire]");
  spot(2).Extinguish();  // spreading stops; two spots still burn
  for (int i = 0; i < 2; ++i)
    while (spot(i).MyIntensity > 0) spot(i).Extinguish();
  t.Step();
  EXPECT_EQ(shown(), "[Fire]\n[Out]");
}

TEST_F(CabinFire, AManagerWithoutSpotsLeavesTheCrackleAlone) {
  manager().Fires.clear();
  Get<AudioSource>(t, "Fire").volume = 0.5f;
  t.Step();
  EXPECT_EQ(Get<AudioSource>(t, "Fire").volume, 0.5f);
}

TEST_F(CabinFire, TheFlamesHitThePlayerAtMostOncePerTick) {
  spot(0).MyIntensity = 0.99f;
  const float start = health();
  int hits = 0;
  float last = start;
  for (int frame = 0; frame < 100; ++frame) {  // 2 s
    t.Step();
    if (health() < last) {
      ++hits;
      EXPECT_FLOAT_EQ(last - health(), 10) << "one hit a step at most";
    }
    last = health();
  }
  EXPECT_GE(hits, 4);
  EXPECT_LE(hits, 5);
}

struct DamageCase {
  float intensity;
  bool hurts;
};

class FlameThreshold : public CabinFire, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(FlameThreshold, OnlyAboveThreePointZero) {
  spot(0).MyIntensity = GetParam().intensity;
  spot(1).MyIntensity = 0.99f;  // the diver's flames: never anyone's health
  const float start = health();
  Seconds(1.5f);
  EXPECT_EQ(health() < start, GetParam().hurts);
}

INSTANTIATE_TEST_SUITE_P(Intensities, FlameThreshold,
                         ::testing::Values(DamageCase{0, false}, DamageCase{0.3f, false},
                                           DamageCase{0.31f, true}, DamageCase{0.99f, true}));

// The first hit can come at once: each volume's timer starts at a point of its tick drawn from
// the game's seeded random source, so a replay with the same seed hits at the same moments.
TEST(FireDamage, TheTimerStartsWithinTheTickFromTheSeededSource) {
  auto startTimer = [](std::uint32_t seed) {
    test::TestEngine t(kDt);
    t.engine().services().random->Seed(seed);
    t.Open("Fire", kScene);
    t.Step();
    return DeclaredField<float>(Get<FireDamagerScript>(t, "Flames0"), "DamageTimer");
  };
  const float a = startTimer(7);
  EXPECT_EQ(a, startTimer(7));
  std::vector<float> seen;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) seen.push_back(startTimer(seed));
  for (float v : seen) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 0.5f);
  }
  EXPECT_NE(*std::min_element(seen.begin(), seen.end()),
            *std::max_element(seen.begin(), seen.end()));
}

}  // namespace
}  // namespace hadal
