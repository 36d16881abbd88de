// The outside view from the cabin: the opening tint and the hatch, the view swirl near swirl
// points, and the mirrored orientation.
#include <gtest/gtest.h>

#include "game/sub/MirrorRotation.h"
#include "game/sub/OutsideManagerScript.h"
#include "game/sub/TwirlManagerScript.h"
#include "game/sub/TwirlTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/ScreenSwirl.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::DeclaredField;
using test::Get;

constexpr float kDt = 0.02f;

// The speeds are fractions per second: 0.1 runs the tint through in 10 s, and 0.5 takes the hatch
// from height 3 to 1 in about 2 s.
const char* kOutsideScene = R"({"objects": [
  {"name": "Outside", "components": [{"type": "Material"}]},
  {"name": "Hatch", "position": [4, 3, 5], "components": [{"type": "AudioSource"}]},
  {"name": "OutsideManager", "components": [{"type": "OutsideManagerScript",
     "AmbientTint": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [0, 0, 0.2, 1]}],
     "AmbientMat": "Outside", "LerpSpeed": 0.1, "HatchOpenY": 3, "HatchClosedY": 1,
     "HatchCloseSpeed": 0.5, "Hatch": "Hatch", "HatchCloseSound": "Hatch"}]}
]})";

class OutsideView : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Outside", kOutsideScene);
    // This step already moves the tint, so each test starts with one frame behind it. The frame
    // counts below include it.
    t.Step();
  }
  OutsideManagerScript& outside() { return Get<OutsideManagerScript>(t, "OutsideManager"); }
  float lerp() { return DeclaredField<float>(outside(), "Lerp"); }
  float hatchLerp() { return DeclaredField<float>(outside(), "HatchLerp"); }
  Vec3 hatch() { return t.world().FindActive("Hatch")->transform().position(); }
  int hatchSounds() { return t.Plays(Get<AudioSource>(t, "Hatch")); }
  Color tint() { return Get<Material>(t, "Outside").GetColor("_Color"); }

  test::TestEngine t{kDt};
};

// With LerpSpeed 0.1 the hatch starts to close ten seconds in, with its sound in that frame.
TEST_F(OutsideView, TheTintRunsForTenSecondsThenTheHatchClosesWithOneSound) {
  // One frame brings the fraction to 0.1 * 0.02 = 0.002, and red runs from 1 down to 0, so it
  // stands at 0.998.
  EXPECT_NEAR(tint().r, 1 - 0.1f * kDt, 1e-4);
  int frame = 1;
  while (lerp() < 1) {
    // Checked before each step, so the hatch must be silent and still for as long as the tint is
    // short of 1.
    ASSERT_EQ(hatchSounds(), 0);
    ASSERT_EQ(hatchLerp(), 0);
    t.Step();
    ++frame;
  }
  // 10 s are 500 frames; two frames of slack allow for rounding in the summed fraction.
  EXPECT_NEAR(frame * kDt, 10, 2 * kDt);
  EXPECT_EQ(hatchSounds(), 1) << "the frame that carries the tint past 1 starts the hatch";
  // The hatch fraction starts from 0.01 and moves on in that same frame by 0.5 * 0.02 = 0.01. At
  // 0.02 the height is 3 - 2 * 0.02 = 2.96.
  EXPECT_NEAR(hatchLerp(), 0.01f + 0.5f * kDt, 1e-5);
  EXPECT_NEAR(hatch().y, 3 - 2 * hatchLerp(), 1e-4);
  EXPECT_FLOAT_EQ(hatch().x, 4);
  // 200 steps are 4 s, about twice what the hatch needs, so this also shows that the fraction
  // stops at 1 and the sound does not repeat.
  t.Step(200);
  EXPECT_FLOAT_EQ(hatchLerp(), 1);
  EXPECT_FLOAT_EQ(hatch().y, 1);
  EXPECT_EQ(hatchSounds(), 1);
  EXPECT_EQ(tint(), (Color{0, 0, 0.2f, 1}));
  // Moved away by hand: the script must write the height even when its fraction no longer changes.
  t.world().FindActive("Hatch")->transform().setPosition({4, 9, 5});
  t.Step();
  EXPECT_FLOAT_EQ(hatch().y, 1) << "a shut hatch is held at its closed height";
}

TEST_F(OutsideView, ALoadAfterTheHatchShutShowsItShutAtOnceWithoutTheSound) {
  // The record holds the tint fraction first and the hatch fraction second. With both at 1 the
  // closing never starts, and the sound belongs to that start.
  outside().LoadData(OutsideManagerScript::OutsideData{1, 1});
  t.Step();
  EXPECT_FLOAT_EQ(hatch().y, 1);
  EXPECT_EQ(tint(), (Color{0, 0, 0.2f, 1}));
  EXPECT_EQ(hatchSounds(), 0);
  EXPECT_EQ(outside().MyID(), "Outside_Manager");
}

TEST_F(OutsideView, SaveCarriesBothFractions) {
  t.Step(49);
  const auto saved = std::any_cast<OutsideManagerScript::OutsideData>(outside().SaveData());
  // 49 steps and the one from SetUp make 50 frames, so the fraction is 50 * 0.002 = 0.1. The hatch
  // has not begun, hence exactly 0.
  EXPECT_NEAR(saved.Lerp, 50 * 0.1f * kDt, 1e-4);
  EXPECT_EQ(saved.HatchLerp, 0);
}

struct SwirlCase {
  float distance;
  float amount;
};

class ViewSwirl : public ::testing::TestWithParam<SwirlCase> {};

// The swirl grows from 0 at MaxRange to MaxTwirl at the point itself; the effect jitters
// between 0 and that amount.
TEST_P(ViewSwirl, GrowsLinearlyAsTheSubNearsTheSwirlPoint) {
  test::TestEngine t(kDt);
  t.Open("Swirl", R"({"objects": [
    {"name": "PlayerCamera", "components": [{"type": "ScreenSwirl"}, {"type": "TwirlManagerScript"}]},
    {"name": "FakeSub"},
    {"name": "Vortex", "position": [10, -5, 20], "components": [
      {"type": "TwirlTrigger", "MaxRange": 40, "MaxTwirl": 60}]}]})");
  // The direction (0.6, 0, 0.8) has length 1, so the sub ends up exactly `distance` from the
  // point, and off both axes.
  t.world().FindActive("FakeSub")->transform().setPosition(
      Vec3{10, -5, 20} + Vec3{0.6f, 0, 0.8f} * GetParam().distance);
  auto& manager = Get<TwirlManagerScript>(t, "PlayerCamera");
  float highest = 0;
  // The angle varies from frame to frame, so its limits are checked in each of many frames and its
  // highest value is kept for the check after the loop.
  for (int i = 0; i < 200; ++i) {
    t.Step();
    ASSERT_NEAR(manager.TwirlAmount, GetParam().amount, 1e-3);
    const float angle = Get<ScreenSwirl>(t, "PlayerCamera").angle;
    ASSERT_GE(angle, 0);
    ASSERT_LE(angle, manager.TwirlAmount);
    highest = std::max(highest, angle);
  }
  // With an amount of 0 there is no range to jitter in, so only the limits apply.
  if (GetParam().amount > 0) {
    EXPECT_GT(highest, GetParam().amount * 0.9f) << "it does jitter";
  }
}

// The amount is 60 * (1 - distance / 40): 20 gives 30 and 10 gives 45. From 40 on it is 0 and must
// not turn negative, as 75 shows.
INSTANTIATE_TEST_SUITE_P(Distances, ViewSwirl,
                         ::testing::Values(SwirlCase{20, 30}, SwirlCase{0, 60}, SwirlCase{40, 0},
                                           SwirlCase{75, 0}, SwirlCase{10, 45}));

// Two swirl points, the sub near one of them: the near point's swirl holds whichever of the two
// runs last in a step, and the far one's zero never wipes it out.
class TwoSwirlPoints : public ::testing::TestWithParam<bool> {};

TEST_P(TwoSwirlPoints, TheStrongestOfTheStepWins) {
  const char* nearPoint = R"({"name": "Near", "position": [0, 0, 10], "components": [
      {"type": "TwirlTrigger", "MaxRange": 20, "MaxTwirl": 40}]})";
  const char* farPoint = R"({"name": "Far", "position": [0, 0, 300], "components": [
      {"type": "TwirlTrigger", "MaxRange": 20, "MaxTwirl": 80}]})";
  // The parameter swaps the two points in the scene list, so that the result cannot depend on
  // which of them comes first.
  const bool nearFirst = GetParam();
  test::TestEngine t(kDt);
  t.Open("Swirl", std::string(R"({"objects": [
    {"name": "PlayerCamera", "components": [{"type": "ScreenSwirl"}, {"type": "TwirlManagerScript"}]},
    {"name": "FakeSub"}, )") +
                      (nearFirst ? nearPoint : farPoint) + ", " +
                      (nearFirst ? farPoint : nearPoint) + "]}");
  auto& manager = Get<TwirlManagerScript>(t, "PlayerCamera");
  for (int i = 0; i < 20; ++i) {
    t.Step();
    // The sub is 10 from the near point, half its range of 20, so 40 * 0.5 = 20. The far point has
    // the larger MaxTwirl but is out of range and gives 0.
    ASSERT_FLOAT_EQ(manager.TwirlAmount, 20) << "half of the near point's 40";
  }
  // The sub moves off: the amount follows it down, it is not stuck at the old maximum.
  t.world().FindActive("FakeSub")->transform().setPosition({0, 0, 60});
  // At z = 60 the sub is 50 from the near point and 240 from the far one, both beyond the range of
  // 20.
  t.Step(2);
  EXPECT_EQ(manager.TwirlAmount, 0);
}

// Named cases make a failure say which order broke; GoogleTest accepts only letters, digits and
// underscores in such names.
INSTANTIATE_TEST_SUITE_P(Orders, TwoSwirlPoints, ::testing::Bool(),
                         [](const auto& order) { return order.param ? "NearFirst" : "FarFirst"; });

TEST(MirrorRotation, CopiesTheMainCamerasOrientationTurnedBack90Degrees) {
  test::TestEngine t(kDt);
  t.Open("Mirror", R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "rotation": [0, 90, 0], "components": [{"type": "Camera"}]},
    {"name": "Other", "rotation": [10, 200, 0]},
    {"name": "Reflection", "components": [{"type": "MirrorRotation", "MirrorMainCamera": true}]},
    {"name": "Fixed", "components": [{"type": "MirrorRotation", "MirrorThis": "Other"}]}]})");
  // 90 - 90 = 0 for the camera, and 200 - 90 = 110 for the named object, whose pitch of 10 is
  // carried over unchanged.
  t.Step();
  const Vec3 e = t.world().FindActive("Reflection")->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 0, 1e-3);
  EXPECT_NEAR(e.x, 0, 1e-3);
  const Vec3 f = t.world().FindActive("Fixed")->transform().localEulerAngles();
  EXPECT_NEAR(f.x, 10, 1e-3);
  EXPECT_NEAR(f.y, 110, 1e-3);
  // Turned after the first step, so the copy has to follow the camera and not just take its
  // orientation once: 135 - 90 = 45.
  t.world().FindActive("Eye")->transform().setLocalEulerAngles({0, 135, 0});
  t.Step();
  EXPECT_NEAR(t.world().FindActive("Reflection")->transform().localEulerAngles().y, 45, 1e-3);
}

}  // namespace
}  // namespace hadal
