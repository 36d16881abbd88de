// Walking: the speed the defaults give, the diagonal cap, friction, gravity and the ceiling,
// the obstacle stop, the start delay, and what holds the body still.
#include <gtest/gtest.h>

#include <string>

#include "game/mission/TerminalScript.h"
#include "game/player/MyCharacterControllerScript.h"
#include "game/player/NoteScript.h"
#include "support/CabinScene.h"

namespace hadal {
namespace {

// The body gets a capsule mover; a wall on layer 7 stands 3 units ahead, a ceiling on layer 8
// far above. Gravity is off unless a test turns it on, so only walking moves the body.
const char* kWalls = R"(,
  {"name": "Wall", "layer": 7, "position": [0, 0.8, 3], "components": [
    {"type": "BoxCollider", "size": [4, 4, 0.2]}]},
  {"name": "Ceiling", "layer": 8, "position": [20, 2.2, 0], "components": [
    {"type": "BoxCollider", "size": [4, 0.2, 4]}]})";

class Walk : public ::testing::Test {
 protected:
  // Without the camera's look, which would hold the body's heading.
  Walk() : cabin(kWalls, R"("FirstPauseSpeed": 100)", 0.02f, false) {}
  void SetUp() override {
    SceneObject& body = cabin.Get("Player");
    body.transform().setPosition({0, 0.8f, 0});
    auto& mover = body.AddComponent<CharacterMover>();
    mover.radius = 0.3f;
    mover.height = 1.6f;
    walker().gravitymagnitude = 0;
    walker().EnemyLayers = LayerMask::Of({7});
    walker().HeadBonkLayers = LayerMask::Of({8});
    cabin.Step();  // past the one-frame opening pause; the mover is found now
  }
  MyCharacterControllerScript& walker() {
    return cabin.Comp<MyCharacterControllerScript>("Player");
  }
  Vec3 Position() { return cabin.Get("Player").transform().position(); }
  void Axes(float x, float y) {
    cabin.input().ScriptSetAxis("MovementX", x);
    cabin.input().ScriptSetAxis("MovementY", y);
  }
  // Distance walked in one second after a few steps have built the speed up.
  float SpeedOverASecond() {
    cabin.Step(3);
    const Vec3 from = Position();
    cabin.Step(50);
    return Distance(Position(), from);
  }

  test::Cabin cabin;
};

TEST_F(Walk, TheDefaultsWalkAtHalfAUnitASecond) {
  Axes(0, 1);
  EXPECT_NEAR(SpeedOverASecond(), 0.5f, 1e-3);
  EXPECT_GT(Position().z, 0.4f);  // forward is +z for an unturned body
}

TEST_F(Walk, DiagonalInputIsNoFaster) {
  Axes(1, 1);
  EXPECT_NEAR(SpeedOverASecond(), 0.5f, 1e-3);
}

TEST_F(Walk, RunningOnlyWithAlwaysrunAndARealMultiplier) {
  struct Case {
    bool alwaysrun;
    float multiplier;
    float maxrun;
    float expected;
  };
  for (const Case c : {Case{false, 2, 3, 0.5f}, Case{true, 2, 3, 1.5f}, Case{true, 1, 3, 0.5f}}) {
    SCOPED_TRACE(std::to_string(c.alwaysrun) + " " + std::to_string(c.multiplier));
    walker().alwaysrun = c.alwaysrun;
    walker().runmultiplier = c.multiplier;
    walker().maxrunspeed = c.maxrun;
    walker().currentvelocity = {};
    Axes(1, 0);
    EXPECT_NEAR(SpeedOverASecond(), c.expected, 1e-3);
  }
}

TEST_F(Walk, FrictionStopsTheBodyOnceTheAxesAreReleased) {
  Axes(0, 1);
  cabin.Step(5);
  Axes(0, 0);
  cabin.Step(30);
  EXPECT_LT(walker().currentvelocity.length(), 1e-6f);
  EXPECT_FALSE(walker().keypressed);
}

TEST_F(Walk, AnObstacleAheadStopsTheBodyAndWalkingAwayWorks) {
  walker().ExtraMovementHaltRadius = 0.2f;  // stops 0.5 from the wall's face
  Axes(0, 1);
  cabin.Step(400);  // eight seconds: far enough to reach the wall
  const float stoppedAt = Position().z;
  EXPECT_LT(stoppedAt, 2.9f - 0.3f);
  EXPECT_GT(stoppedAt, 2.9f - 0.3f - 0.2f - 0.05f);
  EXPECT_EQ(walker().currentvelocity, Vec3{});
  Axes(0, -1);
  cabin.Step(10);
  EXPECT_LT(Position().z, stoppedAt - 0.05f);
}

// Every panel that holds the body still, and whether the stored velocity still moves it.
struct HoldCase {
  const char* what;
  bool bodyStillMovesWhatIsLeft;
};

class WalkHeld : public Walk, public ::testing::WithParamInterface<HoldCase> {
 protected:
  void Open(const std::string& what) {
    if (what == "prompt") cabin.Comp<UIGroup>("ExitPrompt").alpha = 1;
    if (what == "map") cabin.Comp<UIGroup>("MapCanvas").alpha = 1;
    if (what == "briefing") cabin.Comp<UIGroup>("BriefingCanvas").alpha = 1;
    if (what == "terminal") cabin.Comp<TerminalScript>("TerminalCanvas").CanType = true;
    if (what == "pause") {
      auto& events = cabin.Comp<PlayerEventScript>("PlayerEventManager");
      events.setEnabled(false);  // so that the pause does not end by itself
      events.MyData.DoingFirstPause = true;
    }
  }
};

TEST_P(WalkHeld, InputIsIgnoredAndTheNoteStaysOpen) {
  const HoldCase c = GetParam();
  Axes(0, 1);
  cabin.Step(5);  // walking
  cabin.Comp<NoteScript>("Note").ToggleNote(true);
  Open(c.what);
  const Vec3 from = Position();
  cabin.Step();
  const float drift = Distance(Position(), from);
  if (c.bodyStillMovesWhatIsLeft) {
    EXPECT_GT(drift, 0.0f);
  } else {
    EXPECT_EQ(drift, 0.0f);
  }
  cabin.Step(30);  // friction takes what was left
  EXPECT_LT(walker().currentvelocity.length(), 1e-6f);
  EXPECT_TRUE(cabin.Comp<NoteScript>("Note").NoteState());
}

INSTANTIATE_TEST_SUITE_P(Panels, WalkHeld,
                         ::testing::Values(HoldCase{"prompt", true}, HoldCase{"terminal", true},
                                           HoldCase{"pause", true}, HoldCase{"map", false},
                                           HoldCase{"briefing", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Walk, WalkingClosesTheNoteEvenAgainstAWall) {
  cabin.Comp<NoteScript>("Note").ToggleNote(true);
  Axes(0.1f, 0);
  cabin.Step();
  EXPECT_FALSE(cabin.Comp<NoteScript>("Note").NoteState());
}

TEST_F(Walk, TheStartDelayHoldsTheBodyStillEvenAgainstGravity) {
  walker().MovementDelay = 0.1f;
  walker().gravitymagnitude = 1;
  Axes(0, 1);
  const Vec3 from = Position();
  cabin.Step(4);  // 0.08 s
  EXPECT_EQ(Position(), from);
  EXPECT_EQ(walker().currentvelocity, Vec3{});
  cabin.Step(2);
  EXPECT_EQ(walker().MovementDelay, 0.0f);
  cabin.Step();
  EXPECT_NE(Position(), from);
}

TEST_F(Walk, GravityFallsToTheTerminalVelocity) {
  walker().gravitymagnitude = 0.4f;
  walker().terminalvelocity = -1;  // its absolute value counts
  cabin.Step();
  EXPECT_NEAR(walker().verticalvelocity, -0.4f, 1e-6);
  cabin.Step(5);
  EXPECT_EQ(walker().verticalvelocity, -1.0f);
  EXPECT_NEAR(walker().AddVelocity().y, -1.0f, 1e-6);
}

TEST_F(Walk, ACeilingStopsARise) {
  // Just under the ceiling: the cast reaches 0.58 + 0.3 above the centre, the capsule 0.8.
  cabin.Get("Player").transform().setPosition({20, 1.26f, 0});
  walker().verticalvelocity = 5;
  cabin.Step();
  EXPECT_EQ(walker().verticalvelocity, 0.0f);
  cabin.Get("Player").transform().setPosition({0, 0.8f, 0});  // open water above
  walker().verticalvelocity = 5;
  cabin.Step();
  EXPECT_EQ(walker().verticalvelocity, 5.0f);
}

TEST_F(Walk, WalkingFollowsTheHeadingNotThePitch) {
  cabin.Get("Player").transform().setEulerAngles({0, 90, 0});             // turned right
  cabin.Get("PlayerCamera").transform().setLocalEulerAngles({60, 0, 0});  // looking down
  Axes(0, 1);
  cabin.Step(20);
  EXPECT_GT(Position().x, 0.1f);
  EXPECT_NEAR(Position().y, 0.8f, 1e-4);
}

}  // namespace
}  // namespace hadal
