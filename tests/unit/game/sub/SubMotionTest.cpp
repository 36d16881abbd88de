// The sub's motion model, its navigation readouts, motor sound levels and save record.
#include <gtest/gtest.h>

#include <cmath>

#include "game/sub/SubController.h"
#include "game/sub/SubSoundScript.h"
#include "platform/ui/TextElement.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::DeclaredField;
using test::Get;

// One physics step per frame, so readouts and motion line up frame by frame.
constexpr float kDt = 0.02f;

// The expected values below are worked out from these numbers, chiefly the caps 4 and 0.1 and the
// accelerations 2 and 0.5. Tests that need another decay overwrite it. The sub has no body or
// collider here, so nothing but its own velocity moves it.
const char* kScene = R"({"objects": [
  {"name": "FakeSub", "tag": "FakeSubTag", "components": [{"type": "SubController",
    "AccelSpeed": 2, "RotateAccelSpeed": 0.5, "MaxMoveSpeed": 4, "MaxRotSpeed": 0.1,
    "DirectionDecay": 1, "RotationDecay": 0.05,
    "xCoors": "Panel/X", "yCoors": "Panel/Y", "Angle": "Panel/Heading",
    "MotorForwardSound": "Sounds/MotorForward", "MotorLeftSound": "Sounds/MotorLeft",
    "MotorRightSound": "Sounds/MotorRight", "WaterForwardSound": "Sounds/WaterForward",
    "WaterLeftSound": "Sounds/WaterLeft", "WaterRightSound": "Sounds/WaterRight"}]},
  {"name": "Panel", "children": [
    {"name": "X", "components": [{"type": "TextElement"}]},
    {"name": "Y", "components": [{"type": "TextElement"}]},
    {"name": "Heading", "components": [{"type": "TextElement"}]}]},
  {"name": "Sounds", "children": [
    {"name": "MotorForward", "components": [{"type": "SubSoundScript"}]},
    {"name": "MotorLeft", "components": [{"type": "SubSoundScript"}]},
    {"name": "MotorRight", "components": [{"type": "SubSoundScript"}]},
    {"name": "WaterForward", "components": [{"type": "SubSoundScript"}]},
    {"name": "WaterLeft", "components": [{"type": "SubSoundScript"}]},
    {"name": "WaterRight", "components": [{"type": "SubSoundScript"}]}]}
]})";

// Shared base for the motion tests. It exposes the sub's two velocity vectors so that a test can
// set a motion directly instead of building it up with thrust.
class SubMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Motion", kScene);
    t.Step();
  }
  SubController& sub() { return Get<SubController>(t, "FakeSub"); }
  Transform& subTransform() { return sub().transform(); }
  // Returns a reference to the live field: writing it sets the velocity, and a kept reference
  // shows the new value after each step.
  Vec3& move() { return DeclaredField<Vec3>(sub(), "MoveVector"); }
  Vec3& turn() { return DeclaredField<Vec3>(sub(), "RotateVector"); }
  float level(const char* sound) {
    return Get<SubSoundScript>(t, std::string("Sounds/") + sound).CurrentIndex;
  }
  std::string text(const char* readout) {
    return Get<TextElement>(t, std::string("Panel/") + readout).text;
  }
  // Thrust and turn as a held button gives them: once per frame.
  void Hold(float thrust, Vec3 rotate, int frames) {
    // The call comes before the step, so each frame runs with its input already given. Thrust and
    // rotation are rates, which is why holding for longer means calling more often.
    for (int i = 0; i < frames; ++i) {
      sub().AddVelocity(thrust, rotate);
      t.Step();
    }
  }

  test::TestEngine t{kDt};
};

// One vector left to decay. The flag picks the turn vector with RotationDecay or the move vector
// with DirectionDecay, and the name becomes part of the test's name.
struct DecayCase {
  const char* name;
  bool turning;
  Vec3 start;
  float decay;  // per second
};

// Runs the same decay check on movement and on turning, since both must follow the same rule.
class SubDecay : public SubMotion, public ::testing::WithParamInterface<DecayCase> {};

// s / decay seconds to stop, exactly at zero, never reversing on the way.
TEST_P(SubDecay, FallsLinearlyToExactlyZeroWithoutReversing) {
  const DecayCase& c = GetParam();
  DeclaredField<float>(sub(), c.turning ? "RotationDecay" : "DirectionDecay") = c.decay;
  Vec3& v = c.turning ? turn() : move();
  v = c.start;
  // The diagonal case has length 5 and decay 2.5, so it takes 2 s or 100 frames. Rounding matters:
  // a plain cast could drop a frame if the float quotient fell just under a whole number.
  const float seconds = c.start.length() / c.decay;
  const int frames = static_cast<int>(std::lround(seconds / kDt));
  // Stops two frames early, while the vector is still clearly above zero. A positive dot product
  // means it has not reversed, and the length must shrink evenly: in the diagonal case from 5 to
  // 4.5 after 10 frames.
  for (int i = 0; i < frames - 2; ++i) {
    t.Step();
    ASSERT_GT(Dot(v, c.start), 0.0f) << "stopped too early at frame " << i;
    ASSERT_NEAR(v.length(), c.start.length() - c.decay * kDt * (i + 1), 1e-4);
  }
  t.Step(3);  // one frame of slack for the float sum
  EXPECT_EQ(v, Vec3{});
  const Vec3 pos = subTransform().position();
  const Vec3 euler = subTransform().localEulerAngles();
  // Exact comparison is intended: a velocity that was merely tiny would make the position or
  // heading creep.
  t.Step(10);
  EXPECT_EQ(subTransform().position(), pos) << "a stopped sub stays put";
  EXPECT_EQ(subTransform().localEulerAngles(), euler);
}

// The diagonal case shows that decay shortens the vector as a whole, not each axis by itself, and
// turnLeft that a negative turn also rises to zero and stops.
INSTANTIATE_TEST_SUITE_P(MoveAndTurn, SubDecay,
                         ::testing::Values(DecayCase{"forward", false, {0, 0, 2}, 1},
                                           DecayCase{"diagonal", false, {3, 0, -4}, 2.5f},
                                           DecayCase{"turnRight", true, {0, 0.08f, 0}, 0.05f},
                                           DecayCase{"turnLeft", true, {0, -0.1f, 0}, 0.1f}),
                         [](const auto& info) { return info.param.name; });

// One frame's move decay is 0.02, far more than these speeds, so the result must stop at zero and
// not swing negative. The expected movement is just 2e-7, hence the very small tolerance, as a
// wider one would accept no movement.
TEST_F(SubMotion, AVelocityAtTheThresholdMovesOnceThenBecomesZero) {
  move() = {0, 0, 0.00001f};
  turn() = {0, 0.000005f, 0};
  t.Step();
  EXPECT_EQ(move(), Vec3{});
  EXPECT_EQ(turn(), Vec3{});
  EXPECT_NEAR(subTransform().position().z, 0.00001f * kDt, 1e-12)
      << "the frame's movement uses the velocity from before its decay";
}

TEST_F(SubMotion, ThrustNeverPassesTheSpeedCapAndTheForwardLevelStaysAtMostOne) {
  // Each frame gains 0.04 from thrust and loses 0.02 to decay, so the cap of 4 is reached after
  // about 200 frames and the rest push against it.
  for (int i = 0; i < 300; ++i) {
    Hold(1, {}, 1);
    ASSERT_LE(move().length(), 4.0f + 1e-5f);
    ASSERT_LE(level("MotorForward"), 1.0f);
    ASSERT_EQ(level("MotorForward"), level("WaterForward"));
  }
  EXPECT_GT(move().length(), 3.9f) << "it does reach the cap";
  Hold(0, {0, 1, 0}, 300);
  EXPECT_LE(turn().length(), 0.1f + 1e-6f);
}

TEST_F(SubMotion, ThrustAcceleratesAlongTheHeadingByAccelTimesFrameTime) {
  subTransform().setLocalEulerAngles({0, 90, 0});
  // Without decay the thrust is the only change: one frame ahead gives 0.04, and two astern then
  // take away 0.08, leaving -0.04.
  DeclaredField<float>(sub(), "DirectionDecay") = 0;
  Hold(1, {}, 1);
  EXPECT_NEAR(move().x, 2 * kDt, 1e-6);  // AccelSpeed 2 along world +x
  EXPECT_NEAR(move().z, 0, 1e-6);
  Hold(-1, {}, 2);
  EXPECT_NEAR(move().x, -2 * kDt, 1e-6) << "astern";
}

// Earlier velocity keeps its world direction after a turn; only new thrust follows the heading.
TEST_F(SubMotion, ASubDriftsAfterATurnAndNewThrustFollowsTheNewHeading) {
  DeclaredField<float>(sub(), "DirectionDecay") = 0.5f;
  Hold(1, {}, 60);
  const Vec3 before = move();
  ASSERT_GT(before.z, 1.0f);
  // The heading is set directly, with no turn rate, so a change in the velocity's direction could
  // only come from the sub wrongly carrying it round.
  subTransform().setLocalEulerAngles({0, 90, 0});
  t.Step(10);
  EXPECT_NEAR(move().x, 0, 1e-5) << "no turn of the velocity itself";
  EXPECT_GT(move().z, 0.5f);
  const float zBefore = subTransform().position().z;
  t.Step();
  EXPECT_GT(subTransform().position().z, zBefore) << "still drifting along world +z";
  Hold(1, {}, 20);
  EXPECT_GT(move().x, 0.5f);
  EXPECT_GT(move().z, 0.5f) << "the path curves only gradually";
}

TEST_F(SubMotion, TurnRateTurnsTheHeadingByRateTimesFrameTimeTimes360) {
  DeclaredField<float>(sub(), "RotationDecay") = 0;
  turn() = {0, 0.05f, 0};  // 18 degrees per second, clockwise from above
  // 50 frames are 1 s, so 0.05 turns per second give 18 degrees. The 2 s the other way then
  // subtract 36, and the resulting -18 is read back as 342.
  t.Step(50);
  EXPECT_NEAR(subTransform().localEulerAngles().y, 18.0f, 1e-2);
  turn() = {0, -0.05f, 0};
  t.Step(100);
  EXPECT_NEAR(subTransform().localEulerAngles().y, 360.0f - 18.0f, 1e-2);
}

// A placement of the sub and the three strings the panel must show for it.
struct ReadoutCase {
  Vec3 position;
  float heading;
  const char* x;
  const char* y;
  const char* angle;
};

// Applies each placement to a sub at rest, so the frame that refreshes the text does not shift the
// position being shown.
class SubReadouts : public SubMotion, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(SubReadouts, ShowWorldXZAndHeadingAsThreeDigitsAndTwoDecimals) {
  const ReadoutCase& c = GetParam();
  subTransform().setPosition(c.position);
  subTransform().setLocalEulerAngles({0, c.heading, 0});
  t.Step();
  EXPECT_EQ(text("X"), c.x);
  EXPECT_EQ(text("Y"), c.y) << "the map's y is the world z";
  EXPECT_EQ(text("Heading"), c.angle);
}

// The minus sign comes on top of the three digits, a number above 999 is not cut, and 12.345 is
// rounded to two decimals. The height 3 in the first case must appear nowhere.
INSTANTIATE_TEST_SUITE_P(
    Formats, SubReadouts,
    ::testing::Values(ReadoutCase{{5.5f, 3, -7.25f}, 270, "005.50", "-007.25", "270.00"},
                      ReadoutCase{{0, 0, 0}, 0, "000.00", "000.00", "000.00"},
                      ReadoutCase{{1234.5f, 0, 12.345f}, 90.5f, "1234.50", "012.35", "090.50"}));

// The flag chooses the sounding side, true for left and false for right. The last three values are
// the expected levels.
struct SoundCase {
  Vec3 moveVector;
  Vec3 rotateVector;
  bool rotateSoundDirection;
  float forward, left, right;
};

// Sets vectors and side flag by hand, so that levels are checked apart from the thrust and side
// choice made in AddVelocity.
class SubSoundLevels : public SubMotion, public ::testing::WithParamInterface<SoundCase> {};

// Levels come from the decayed vectors over the caps; one side's turning pair gets the level
// and the other side's is silent.
TEST_P(SubSoundLevels, FollowSpeedAndTurnRateOnTheSelectedSide) {
  const SoundCase& c = GetParam();
  // With decay off, the vectors still hold the case's values when the frame works out the levels.
  DeclaredField<float>(sub(), "DirectionDecay") = 0;
  DeclaredField<float>(sub(), "RotationDecay") = 0;
  move() = c.moveVector;
  turn() = c.rotateVector;
  sub().RotateSoundDirection = c.rotateSoundDirection;
  t.Step();
  EXPECT_FLOAT_EQ(level("MotorForward"), c.forward);
  EXPECT_FLOAT_EQ(level("WaterForward"), c.forward);
  EXPECT_FLOAT_EQ(level("MotorLeft"), c.left);
  EXPECT_FLOAT_EQ(level("WaterLeft"), c.left);
  EXPECT_FLOAT_EQ(level("MotorRight"), c.right);
  EXPECT_FLOAT_EQ(level("WaterRight"), c.right);
}

// Speed 2 of 4 and turn 0.05 of 0.1 both give 0.5. The first two cases differ only in the flag, so
// it picks the side, not the turn's sign. The third moves sideways, showing that the forward level
// uses the speed in whatever direction.
INSTANTIATE_TEST_SUITE_P(Sides, SubSoundLevels,
                         ::testing::Values(SoundCase{{0, 0, 2}, {0, 0.05f, 0}, true, 0.5f, 0.5f, 0},
                                           SoundCase{
                                               {0, 0, 2}, {0, 0.05f, 0}, false, 0.5f, 0, 0.5f},
                                           SoundCase{{4, 0, 0}, {0, -0.1f, 0}, false, 1, 0, 1},
                                           SoundCase{{}, {}, true, 0, 0, 0}));

// The y rotation a button passes and the side flag it should leave behind.
struct SideCase {
  float rotateY;
  bool expected;
};

// Tests the flag alone; no frame is needed because AddVelocity sets it during the call.
class SubSoundSide : public SubMotion, public ::testing::WithParamInterface<SideCase> {};

// A button without rotation selects the left pair too.
TEST_P(SubSoundSide, TheLastButtonsTurnPicksTheSide) {
  // Starting from the opposite value makes the test fail if the call leaves the flag untouched.
  sub().RotateSoundDirection = !GetParam().expected;
  sub().AddVelocity(1, {0, GetParam().rotateY, 0});
  EXPECT_EQ(sub().RotateSoundDirection, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SubSoundSide,
                         ::testing::Values(SideCase{1, true}, SideCase{0, true},
                                           SideCase{-1, false}));

TEST_F(SubMotion, SaveTakesTheCheckpointsXZWithTheSubsHeightAndHeading) {
  // The height 99 is a decoy: the record must take x and z from the checkpoint but y from the sub,
  // here -4.
  sub().LastCheckpointPosition = {10, 99, 20};
  subTransform().setPosition({3, -4, 5});
  subTransform().setLocalEulerAngles({0, 45, 0});
  const auto record = std::any_cast<SubController::SubData>(sub().SaveData());
  EXPECT_EQ(record.MyPosX, 10);
  EXPECT_EQ(record.MyPosY, -4);
  EXPECT_EQ(record.MyPosZ, 20);
  EXPECT_NEAR(record.MyRotY, 45, 1e-4);
  EXPECT_EQ(sub().MyID(), "Fake_Sub");
}

TEST_F(SubMotion, LoadPlacesTheSubAndClearsPitchAndRollButKeepsVelocities) {
  subTransform().setLocalEulerAngles({10, 30, 5});
  move() = {1, 0, 0};
  // No step follows, so decay cannot touch the velocity before it is compared. The record's values
  // are x, y, z and heading, and the old heading of 30 must give way to 80.
  sub().LoadData(SubController::SubData{1, 2, 3, 80});
  EXPECT_EQ(subTransform().position(), (Vec3{1, 2, 3}));
  const Vec3 e = subTransform().localEulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.y, 80, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_EQ(move(), (Vec3{1, 0, 0}));
}

TEST_F(SubMotion, LoadOfAnotherRecordTypeIsAnErrorAndChangesNothing) {
  subTransform().setPosition({7, 7, 7});
  // A bare std::bad_any_cast is not a std::runtime_error, so letting a failed cast escape
  // unchanged would not satisfy this check.
  EXPECT_THROW(sub().LoadData(records::NodeScript::NodeData{true}), std::runtime_error);
  EXPECT_EQ(subTransform().position(), (Vec3{7, 7, 7}));
}

}  // namespace
}  // namespace hadal
