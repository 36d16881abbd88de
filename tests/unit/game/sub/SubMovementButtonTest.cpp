// The steering buttons: thrust every held frame, one click per hold, a sunk cap, and a release
// counted in physics steps.
#include <gtest/gtest.h>

#include "game/sub/SubController.h"
#include "game/sub/SubMovementButtonScript.h"
#include "platform/audio/AudioSource.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::DeclaredField;
using test::Get;

const char* kScene = R"({"objects": [
  {"name": "FakeSub", "components": [{"type": "SubController",
    "AccelSpeed": 2, "RotateAccelSpeed": 0.5, "MaxMoveSpeed": 4, "MaxRotSpeed": 0.1,
    "DirectionDecay": 0, "RotationDecay": 0}]},
  {"name": "Forward", "tag": "InteractiveObject", "components": [
    {"type": "SubMovementButtonScript", "Direction": 1, "Rotate": [0, 0, 0], "SubC": "FakeSub",
     "VisualButton": "Forward/Cap", "ButtonSound": "Forward"},
    {"type": "AudioSource"}],
   "children": [{"name": "Cap", "position": [0.2, 1, 0.3]}]},
  {"name": "Left", "components": [
    {"type": "SubMovementButtonScript", "Direction": 0, "Rotate": [0, -1, 0], "SubC": "FakeSub"}]}
]})";

class SteeringButton : public ::testing::Test {
 protected:
  // Frames of 0.01 s against a physics step of 0.02 s: two frames per step, so frame and step
  // counts differ and the release must follow the steps.
  void SetUp() override {
    t.Open("Buttons", kScene);
    t.Step();
  }
  SubMovementButtonScript& button() { return Get<SubMovementButtonScript>(t, "Forward"); }
  bool pressed() { return DeclaredField<bool>(button(), "ButtonPressed"); }
  int clicks() { return t.Plays(Get<AudioSource>(t, "Forward")); }
  Vec3 cap() { return t.world().FindActive("Forward/Cap")->transform().localPosition(); }
  Vec3 velocity() { return DeclaredField<Vec3>(Get<SubController>(t, "FakeSub"), "MoveVector"); }
  // One held frame as the interaction drives it: the call, then the frame.
  void HoldFrame() {
    button().DoConstantInteraction();
    t.Step();
  }

  test::TestEngine t{0.01f};
};

TEST_F(SteeringButton, TheFirstFrameOfAPressMovesNothingAndMakesNoSound) {
  button().DoInteraction();  // the press itself is not the button's business
  t.Step(20);
  EXPECT_EQ(velocity(), Vec3{});
  EXPECT_EQ(clicks(), 0);
  EXPECT_FALSE(pressed());
}

TEST_F(SteeringButton, AHoldClicksOnceKeepsTheCapDownAndThrustsEveryFrame) {
  for (int i = 0; i < 30; ++i) {
    HoldFrame();
    ASSERT_TRUE(pressed());
    ASSERT_NEAR(cap().y, 0.95f, 1e-6) << "sunk 0.05 along the parent's down axis";
    ASSERT_FLOAT_EQ(cap().x, 0.2f);
  }
  EXPECT_EQ(clicks(), 1);
  EXPECT_NEAR(velocity().z, 30 * 2 * 0.01f, 1e-5);
}

// Released on the fifth physics step after the last held frame, whatever the frame rate.
TEST_F(SteeringButton, ReleasesOnTheFifthPhysicsStepAfterTheLastHeldFrame) {
  auto& count = DeclaredField<int>(button(), "ButtonResetCount");
  button().DoConstantInteraction();
  ASSERT_EQ(count, 0);
  int steps = 0;
  do {
    const int before = count;
    t.Step();
    if (count != before) ++steps;
    ASSERT_LE(steps, 5);
  } while (pressed());
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(count, 5);
  t.Step();
  EXPECT_FLOAT_EQ(cap().y, 1.0f) << "the cap springs back";
  t.Step(20);
  EXPECT_EQ(count, 5) << "the count is capped";
}

// Below about 11 frames a second a frame runs five physics steps: a button held every frame must
// still stay down and click once, and let go once a whole frame passes without the hand.
TEST(SteeringButtonSlowFrames, HeldEveryFrameStaysDownAndReleasesAfterAFrameWithoutACall) {
  test::TestEngine slow{0.1f};
  slow.Open("Buttons", kScene);
  slow.Step();
  auto& button = Get<SubMovementButtonScript>(slow, "Forward");
  auto pressed = [&] { return DeclaredField<bool>(button, "ButtonPressed"); };
  for (int i = 0; i < 10; ++i) {
    button.DoConstantInteraction();
    slow.Step();
    ASSERT_TRUE(pressed()) << "frame " << i;
  }
  EXPECT_EQ(slow.Plays(Get<AudioSource>(slow, "Forward")), 1);
  slow.Step();  // a whole frame with no call
  EXPECT_FALSE(pressed());
  button.DoConstantInteraction();
  EXPECT_EQ(slow.Plays(Get<AudioSource>(slow, "Forward")), 2);
}

TEST_F(SteeringButton, GrabbingAgainWithinFiveStepsPlaysNoNewClickAndTheCapNeverRises) {
  HoldFrame();
  t.Step(6);  // three physics steps
  ASSERT_TRUE(pressed());
  for (int i = 0; i < 5; ++i) {
    HoldFrame();
    ASSERT_NEAR(cap().y, 0.95f, 1e-6);
  }
  EXPECT_EQ(clicks(), 1);
  t.Step(12);
  ASSERT_FALSE(pressed());
  HoldFrame();
  EXPECT_EQ(clicks(), 2) << "a new hold after the release clicks again";
}

TEST_F(SteeringButton, ATurnButtonTurnsWithoutThrustAndWorksWithoutSoundOrCap) {
  auto& left = Get<SubMovementButtonScript>(t, "Left");
  for (int i = 0; i < 10; ++i) {
    left.DoConstantInteraction();
    t.Step();
  }
  auto& sub = Get<SubController>(t, "FakeSub");
  EXPECT_EQ(velocity(), Vec3{});
  EXPECT_NEAR(DeclaredField<Vec3>(sub, "RotateVector").y, -10 * 0.5f * 0.01f, 1e-6);
  EXPECT_FALSE(sub.RotateSoundDirection);
}

}  // namespace
}  // namespace hadal
