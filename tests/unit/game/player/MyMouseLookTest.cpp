// The look component: pitch folding and limits, unwrapped yaw, the settings from "PERSIST",
// the shake's random walk, the pointer, and aiming the view at a point.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/InteractScript.h"
#include "game/player/MyMouseLook.h"
#include "platform/Application.h"
#include "support/CabinScene.h"

namespace hadal {
namespace {

class Look : public ::testing::Test {
 protected:
  explicit Look(const std::string& extra = "") : cabin(extra) {}
  void SetUp() override { cabin.Step(); }  // past the one-frame opening pause

  MyMouseLook& look() { return cabin.Comp<MyMouseLook>("PlayerCamera"); }
  Transform& body() { return cabin.Get("Player").transform(); }
  Transform& camera() { return cabin.Get("PlayerCamera").transform(); }
  void Axis(const char* a, float v) { cabin.input().ScriptSetAxis(a, v); }

  test::Cabin cabin;
};

struct PitchCase {
  float stored;
  float lookY;
  float expected;
};

class LookPitch : public Look, public ::testing::WithParamInterface<PitchCase> {};

// The stored pitch may be in the 0..360 form; one rotation step folds and limits it.
TEST_P(LookPitch, FoldsAndClampsThePitch) {
  const PitchCase c = GetParam();
  look().rotationstorage = {c.stored, 0, 0};
  Axis("LookY", c.lookY);
  cabin.Step();
  EXPECT_NEAR(look().rotationstorage.x, c.expected, 1e-3);
  // Pitch is positive downwards.
  EXPECT_NEAR(camera().forward().y, -std::sin(c.expected * 3.14159265f / 180), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookPitch,
                         ::testing::Values(PitchCase{350, 0, -10},  // 350 is -10
                                           PitchCase{350, 5, -11},  // plus the input: 5 / 5 upwards
                                           PitchCase{190, 0, -90},  // -170, past the limit
                                           PitchCase{90, 0, 90},    // exactly the limit stays
                                           PitchCase{90.01f, 0, 90},  // just above is clamped
                                           PitchCase{-95, 0, -90},
                                           PitchCase{10, -10, 12}));  // a negative LookY looks down

TEST_F(Look, YawIsNotWrapped) {
  Axis("LookX", 500);  // 100 degrees a frame
  cabin.Step(5);
  EXPECT_NEAR(look().rotationstorage.y, 500, 1e-3);
  EXPECT_NEAR(body().eulerAngles().y, 140, 1e-2);
  EXPECT_NEAR(camera().localEulerAngles().y, 0, 1e-3);  // the yaw goes to the body only
}

TEST_F(Look, InputIsPerFrameAndNotScaledByTime) {
  Axis("LookX", 1);
  cabin.Step(10);
  EXPECT_NEAR(look().rotationstorage.y, 10 * 1.0f / 5, 1e-4);
}

TEST_F(Look, ThePromptAndTheOpeningPauseHoldTheView) {
  Axis("LookX", 5);
  cabin.Comp<UIGroup>("ExitPrompt").alpha = 1;
  cabin.Step(3);
  EXPECT_EQ(look().rotationstorage.y, 0);
  cabin.Comp<UIGroup>("ExitPrompt").alpha = 0;
  cabin.Comp<PlayerEventScript>("PlayerEventManager").MyData.DoingFirstPause = true;
  look().RotateBasedOnInput(true);
  EXPECT_EQ(look().rotationstorage.y, 0);
}

TEST_F(Look, ThePointerFollowsTheCursorMode) {
  IApplication& app = *cabin.t.engine().services().app;
  struct Mode {
    bool lock, mapMode, visible, locked;
  };
  for (const Mode m : {Mode{true, false, false, true}, Mode{false, true, false, false},
                       Mode{false, false, true, false}}) {
    look().SetCursor(m.lock, m.mapMode);
    cabin.Step();
    EXPECT_EQ(app.pointerVisible(), m.visible) << m.lock << m.mapMode;
    EXPECT_EQ(app.pointerLocked(), m.locked) << m.lock << m.mapMode;
  }
}

// Each physics step adds an independent offset of at most the amplitude, so the view wanders
// and keeps where it wandered to once the shake has died down.
TEST_F(Look, TheShakeIsARandomWalkThatStaysPut) {
  look().RumbleDecrease = 10;
  look().RumbleAmount = 2;
  Vec3 before = look().rotationstorage;
  cabin.Step();  // 1/60 s: no or one physics step
  const Vec3 d = look().rotationstorage - before;
  EXPECT_LE(std::fabs(d.x), 2.0f);
  EXPECT_LE(std::fabs(d.y), 2.0f);
  cabin.Step(30);
  EXPECT_EQ(look().RumbleAmount, 0.0f);
  const Vec3 settled = look().rotationstorage;
  EXPECT_NE(settled, before);
  cabin.Step(30);
  EXPECT_EQ(look().rotationstorage, settled);
}

TEST_F(Look, TheMapBlocksTheShakeButItStillFades) {
  cabin.Tap("Map");
  look().RumbleDecrease = 6;
  look().RumbleAmount = 3;
  const Vec3 before = look().rotationstorage;
  cabin.Step(30);  // half a second
  EXPECT_EQ(look().rotationstorage, before);
  EXPECT_NEAR(look().RumbleAmount, 0, 1e-4);
}

struct SettingsCase {
  int fov;
  bool taken;
};

class LookSettings : public ::testing::TestWithParam<SettingsCase> {};

// A field of view of 0 or 1 means the settings object was never filled in.
TEST_P(LookSettings, TakesSensitivityAndInversionOnlyWithARealFieldOfView) {
  const SettingsCase c = GetParam();
  test::Cabin cabin(R"(, {"name": "PERSIST", "components": [{"type": "PersistScript",
      "sensitivity": 2.5, "invert": true, "fov": )" +
                    std::to_string(c.fov) + "}]}");
  cabin.Step();
  auto& look = cabin.Comp<MyMouseLook>("PlayerCamera");
  EXPECT_FLOAT_EQ(look.sensitivity, c.taken ? 2.5f : 1.0f);
  EXPECT_EQ(look.inversion, c.taken ? 1 : -1);
  EXPECT_FLOAT_EQ(cabin.Comp<Camera>("PlayerCamera").fieldOfView,
                  c.taken ? static_cast<float>(c.fov) : 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Fov, LookSettings,
                         ::testing::Values(SettingsCase{0, false}, SettingsCase{1, false},
                                           SettingsCase{2, true}, SettingsCase{65, true}));

TEST(LookInverted, APositiveLookYTurnsTheViewDown) {
  test::Cabin cabin(R"(, {"name": "PERSIST", "components": [{"type": "PersistScript",
      "sensitivity": 1, "invert": true, "fov": 65}]})");
  cabin.Step();
  cabin.input().ScriptSetAxis("LookY", 5);
  cabin.Step();
  EXPECT_NEAR(cabin.Comp<MyMouseLook>("PlayerCamera").rotationstorage.x, 1, 1e-4);
  // Pitch is positive downwards: the camera's forward now points below the horizon.
  EXPECT_LT(cabin.Get("PlayerCamera").transform().forward().y, 0);
}

class LookAim : public Look, public ::testing::WithParamInterface<Vec3> {};

TEST_P(LookAim, TheCentreRayMeetsThePoint) {
  const Vec3 target = GetParam();
  look().AimAt(target);
  const Vec3 origin = look().viewOrigin();
  const Vec3 want = Normalized(target - origin);
  const Vec3 got = look().viewDirection();
  EXPECT_NEAR(Dot(want, got), 1.0f, 1e-5) << target.x << " " << target.y << " " << target.z;
  // The body holds the yaw and the camera only the pitch, as the look step keeps them.
  EXPECT_NEAR(Repeat360(body().eulerAngles().y + 0.0005f) - 0.0005f,
              Repeat360(look().rotationstorage.y), 1e-2);
  cabin.Step(3);  // the next look steps keep the aim
  EXPECT_NEAR(Dot(Normalized(target - look().viewOrigin()), look().viewDirection()), 1.0f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Points, LookAim,
                         ::testing::Values(Vec3{0, 0.6f, 3}, Vec3{2, 0.6f, 0}, Vec3{-1, 0, -1},
                                           Vec3{0.5f, 2, 0.5f}, Vec3{-3, -1, 2}));

TEST_F(Look, AimingKeepsTheYawNearWhereItWas) {
  Axis("LookX", 3600);  // two full turns in one frame
  cabin.Step();
  Axis("LookX", 0);
  look().AimAt({0, 0.6f, 3});  // straight ahead of the start
  EXPECT_NEAR(look().rotationstorage.y, 720, 1e-3);
}

}  // namespace
}  // namespace hadal
