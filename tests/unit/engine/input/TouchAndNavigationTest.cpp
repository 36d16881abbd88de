// On-screen touch controls, the UI input module's repeat rate, and a controller plugged in while
// the real bindings and the persistent settings object are in charge.
#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "platform/input/TouchPad.h"
#include "platform/input/UIInputModule.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// The shipped bindings bind "MovementX"/"MovementY" to the touch control "MoveStick", "LookX" to
// "LookPad" and "Use" to "UseButton". The screen is 1280 x 720.
const char* kTouchScene = R"({"objects": [{"name": "MainControlsMobile", "children": [
    {"name": "Stick", "components": [{"type": "TouchPad", "control": "MoveStick",
      "areaMin": [0, 0], "areaMax": [0.5, 1], "stickRadius": 100}]},
    {"name": "Look", "components": [{"type": "TouchPad", "control": "LookPad",
      "areaMin": [0.5, 0.3], "areaMax": [1, 1]}]},
    {"name": "Use", "components": [{"type": "TouchButton", "control": "UseButton",
      "areaMin": [0.5, 0], "areaMax": [1, 0.3]}]}]}]})";

// The scene is opened anew for each test. Touches are given in pixels from the bottom left of the
// 1280 x 720 screen: the stick owns x below 640, the look pad the right half above y = 216 (0.3 x
// 720), and the use button the strip below that. A touch is checked only after a Step, which lets
// the controls see it.
class TouchTest : public ::testing::Test {
 protected:
  TouchTest() { t.Open("Touch", kTouchScene); }
  // Follows both pointers unchecked, so the object must be active and carry a TouchPad.
  TouchPad& pad(const char* object) {
    return *t.world().FindActive(object)->GetComponent<TouchPad>();
  }
  IInputPlayer& player() { return t.input().GetPlayer(0); }
  test::TestEngine t;
};

TEST_F(TouchTest, PadReportsWhereTheFingerIsAndZeroWhenLifted) {
  t.input().TouchDown(1, {1000, 500});
  t.Step();
  EXPECT_TRUE(pad("Look").isTouched());
  EXPECT_EQ(pad("Look").touchPosition(), (Vec2{1000, 500}));
  t.input().TouchMove(1, {1010, 490});
  t.Step();
  // The delta is the movement since the last step: 1010 - 1000 and 490 - 500.
  EXPECT_EQ(pad("Look").touchDelta(), (Vec2{10, -10}));
  EXPECT_FLOAT_EQ(player().GetAxis("LookX"), 5);  // the delta x 0.5 from the bindings
  t.input().TouchUp(1);
  t.Step();
  EXPECT_FALSE(pad("Look").isTouched());
  // A lifted pad gives the zero position, which is also the screen's bottom-left corner, so only
  // isTouched tells the two apart.
  EXPECT_EQ(pad("Look").touchPosition(), (Vec2{0, 0}));
}

TEST_F(TouchTest, AStickKeepsItsFingerWhereverItGoesAndStaysWithinTheUnitCircle) {
  t.input().TouchDown(4, {200, 300});
  t.Step();
  t.input().TouchMove(4, {250, 300});
  t.Step();
  // The stick is centred where the finger landed: 50 pixels to the right of (200, 300), over a
  // stickRadius of 100, is 0.5.
  EXPECT_NEAR(player().GetAxis("MovementX"), 0.5f, 1e-6);
  t.input().TouchMove(4, {900, 300});  // far into the look pad's area: still the stick's finger
  t.Step();
  // 700 pixels from the landing point would be 7, so the value is cut to 1.
  EXPECT_NEAR(player().GetAxis("MovementX"), 1, 1e-6);
  EXPECT_FALSE(pad("Look").isTouched());
  t.input().TouchMove(4, {200, 100});
  t.Step();
  // The centre has not followed the finger: 200 pixels below the landing point would be -2, which
  // is cut to -1.
  EXPECT_NEAR(player().GetAxis("MovementY"), -1, 1e-6);
}

TEST_F(TouchTest, TwoFingersWorkTwoControlsAndHiddenControlsTakeNone) {
  t.input().TouchDown(1, {100, 100});
  t.input().TouchDown(2, {1200, 50});
  t.Step();
  EXPECT_TRUE(pad("Stick").isTouched());
  EXPECT_TRUE(player().GetButtonDown("Use"));
  t.input().TouchUp(1);
  t.input().TouchUp(2);
  // This step sees both fingers lifted, so the use button is free again before the controls are
  // hidden.
  t.Step();
  t.world().FindActive("MainControlsMobile")->SetActive(false);
  t.input().TouchDown(3, {1200, 50});
  t.Step();
  EXPECT_FALSE(player().GetButton("Use"));
  // The object is inactive now, so the lookup has to take in inactive ones too. Finger 3 is
  // neither moved nor pressed again; it only has to be still down.
  t.world().FindIncludingInactive("MainControlsMobile")->SetActive(true);
  t.Step();
  EXPECT_TRUE(player().GetButtonDown("Use"));  // the finger that stayed on it counts now
}

// ---- The UI input module ----

const char* kMenu = R"({"objects": [{"name": "EventSystem", "components": [
    {"type": "UIInputModule", "inputActionsPerSecond": 5, "repeatDelay": 0.5}]}]})";

// A menu of the module alone, with the menu's keys on, as the menu scene switches them.
void OpenMenu(test::TestEngine& t) {
  t.Open("Menu", kMenu);
  t.input().GetPlayer(0).SetCategoryEnabled(MapCategory::Menu, true);
}

struct RepeatCase {
  const char* name;
  float rate;
  float delay;
  int frames;  // held for this many frames at 60 per second
  // Moves expected in all, counting the first.
  int moves;
};

class RepeatRateTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatRateTest, OneMoveAtOnceThenRepeatsAtTheRate) {
  const RepeatCase& c = GetParam();
  test::TestEngine t;
  OpenMenu(t);
  auto* module = t.world().FindActive("EventSystem")->GetComponent<UIInputModule>();
  module->inputActionsPerSecond = c.rate;
  module->repeatDelay = c.delay;
  t.input().SetKey("Right", true);
  int rights = 0;
  for (int i = 0; i < c.frames; ++i) {
    t.Step();
    rights += module->Navigation().move == MoveDirection::Right ? 1 : 0;
  }
  EXPECT_EQ(rights, c.moves);
  EXPECT_EQ(ObjectDiagnostics::MoveCount(*module), c.moves);
}

// Held for 120 frames: the first move at once, then one after the delay (if any), then one
// every 1 / rate seconds; the 119 frames after the first move are just under 2 s.
INSTANTIATE_TEST_SUITE_P(Rates, RepeatRateTest,
                         ::testing::Values(RepeatCase{"FivePerSecond", 5, 0, 120, 10},
                                           RepeatCase{"TenPerSecond", 10, 0, 120, 20},
                                           RepeatCase{"FivePerSecondAfterHalfASecond", 5, 0.5f, 120,
                                                      9},
                                           RepeatCase{"OneFrameIsOneMove", 5, 0.5f, 1, 1},
                                           RepeatCase{"ThreePerSecondAfterTheDelay", 3, 1, 60, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIInputModule, TurningMovesAtOnceAndSubmitIsOneFrame) {
  test::TestEngine t;
  OpenMenu(t);
  auto* module = t.world().FindActive("EventSystem")->GetComponent<UIInputModule>();
  t.input().SetKey("Right", true);
  t.Step();
  EXPECT_EQ(module->Navigation().move, MoveDirection::Right);
  t.Step();
  EXPECT_EQ(module->Navigation().move, MoveDirection::None);
  t.input().SetKey("Right", false);
  t.input().SetKey("Down", true);
  t.Step();
  EXPECT_EQ(module->Navigation().move, MoveDirection::Down);
  t.input().SetKey("Return", true);
  t.Step();
  EXPECT_TRUE(module->Navigation().submit);
  t.Step();
  EXPECT_FALSE(module->Navigation().submit);
}

TEST(UIInputModule, KeepsCountingWhileTheGameIsFrozen) {
  test::TestEngine t;
  OpenMenu(t);
  t.world().time().setTimeScale(0);
  auto* module = t.world().FindActive("EventSystem")->GetComponent<UIInputModule>();
  module->repeatDelay = 0;
  t.input().SetKey("Left", true);
  t.Step(60);
  EXPECT_EQ(ObjectDiagnostics::MoveCount(*module), 5);  // the first at once, then 5 a second
}

// ---- Hot-plug with the shipped bindings and the persistent settings object ----

const char* kWithPersist = R"({"objects": [{"name": "GameManager", "components": [
    {"type": "GameManagerScript", "PersistTemplate": "PersistTemplate"}]}]})";

TEST(ControllerHotPlug, APadPluggedInAtTheMenuDrivesTheMenuAndNotTheGame) {
  test::TestEngine t;
  // The same objects are opened as "MainScene" in the next test. Here, under the name "Menu", a
  // pad's arrival must leave Gameplay off and Menu on.
  t.Open("Menu", kWithPersist);
  IInputPlayer& player = t.input().GetPlayer(0);
  t.input().ConnectController(12, "pad");
  EXPECT_TRUE(player.HasController(ControllerType::Joystick, 12));
  EXPECT_FALSE(player.IsCategoryEnabled(MapCategory::Gameplay));
  EXPECT_TRUE(player.IsCategoryEnabled(MapCategory::Menu));
  t.input().SetControllerButton(12, SDL_CONTROLLER_BUTTON_A, true);
  t.Step();
  EXPECT_TRUE(player.GetButtonDown("UISubmit"));
  EXPECT_FALSE(player.GetButton("Use"));
  // The pad leaves with button A still down, so the next step has to report the release, or
  // UISubmit would stay held.
  t.input().DisconnectController(12);
  EXPECT_FALSE(player.HasController(ControllerType::Joystick, 12));
  t.Step();
  EXPECT_TRUE(player.GetButtonUp("UISubmit"));
}

TEST(ControllerHotPlug, APadPluggedInDuringTheGameLeavesTheCategories) {
  test::TestEngine t;
  t.Open("MainScene", kWithPersist);
  IInputPlayer& player = t.input().GetPlayer(0);
  // Switched off by hand first, so that a connection that turned the menu category back on would
  // show.
  player.SetCategoryEnabled(MapCategory::Menu, false);
  t.input().ConnectController(3, "pad");
  EXPECT_TRUE(player.HasController(ControllerType::Joystick, 3));
  EXPECT_TRUE(player.IsCategoryEnabled(MapCategory::Gameplay));
  EXPECT_FALSE(player.IsCategoryEnabled(MapCategory::Menu));
  t.input().SetControllerButton(3, SDL_CONTROLLER_BUTTON_A, true);
  t.Step();
  // Button A, which gave UISubmit in the menu, now gives Use because Gameplay is the category that
  // is on.
  EXPECT_TRUE(player.GetButtonDown("Use"));
}

TEST(ScriptedInput, ConsolePressesFollowTheCategoriesOfTheShippedBindings) {
  test::TestEngine t;
  t.Open("Empty", R"({"objects": []})");
  IInputPlayer& player = t.input().GetPlayer(0);
  player.SetCategoryEnabled(MapCategory::Gameplay, false);  // as death does
  player.SetCategoryEnabled(MapCategory::Menu, true);       // as the menu does
  t.input().ScriptSetButton("Use", true);
  t.input().ScriptSetButton("Cancel", true);  // bound in the menu too
  t.Step();
  EXPECT_FALSE(player.GetButton("Use"));
  EXPECT_TRUE(player.GetButtonDown("Cancel"));
}

}  // namespace
}  // namespace hadal
