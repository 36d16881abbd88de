// The input service: edges over frames from every device, map categories, axes and dead zones,
// mouse deltas, controllers and their owners.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/input/InputService.h"
#include "platform/input/TouchButton.h"

namespace hadal {
namespace {

// Plays devices into an input service by hand and checks what a player reads afterwards. Setters
// such as SetKey record changes, Poll turns what came in since the last call into one frame of
// pressed, held and released, and the player's getters read that frame; so a test sets, polls and
// then reads. These maps bind Use on key, mouse, pad and touch and to a second key in category 1,
// give MoveX two opposite keys and a stick, and leave Free without a binding.
const char* kMaps = R"({"actions": {"Use": "button", "MoveX": "axis", "Look": "axis",
    "Menu": "button", "Free": "button"},
  "categories": [
    {"id": 0, "bindings": [
      {"action": "Use", "key": "E"},
      {"action": "Use", "mouseButton": "left"},
      {"action": "Use", "controllerButton": "south"},
      {"action": "Use", "controllerAxis": "righttrigger"},
      {"action": "Use", "touch": "UseButton"},
      {"action": "MoveX", "key": "D", "scale": 1},
      {"action": "MoveX", "key": "A", "scale": -1},
      {"action": "MoveX", "controllerAxis": "leftx"},
      {"action": "Look", "mouseAxis": "x", "scale": 0.5}]},
    {"id": 1, "bindings": [
      {"action": "Menu", "key": "Return"},
      {"action": "Use", "key": "Space"}]}]})";

constexpr int kPad = 7;

class InputServiceTest : public ::testing::Test {
 protected:
  InputServiceTest() : input(Bindings::Parse(kMaps)) {
    // Connecting the pad gives it to player 0, as these maps leave automatic assignment on.
    input.ConnectController(kPad, "pad");
    button.control = "UseButton";
    button.areaMin = {0, 0};
    button.areaMax = {0.25f, 0.25f};
    input.AddTouchControl(button);
  }
  IInputPlayer& player() { return input.GetPlayer(0); }

  InputService input;
  TouchButton button;
};

// One way of holding "Use" down, and of letting go.
struct Device {
  const char* name;
  std::function<void(InputService&, bool)> hold;
};

// The entries all work the same action, so one test body serves them. Their order matters:
// LatchTest picks the first three by index, as those are the ones that remember a short press.
const Device kDevices[] = {
    {"Key", [](InputService& in, bool d) { in.SetKey("E", d); }},
    {"MouseButton", [](InputService& in, bool d) { in.SetMouseButton(1, d); }},
    {"PadButton",
     [](InputService& in, bool d) { in.SetControllerButton(kPad, SDL_CONTROLLER_BUTTON_A, d); }},
    {"PadTrigger",
     [](InputService& in, bool d) {
       in.SetControllerAxis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, d ? 1.0f : 0.0f);
     }},
    {"Touch",
     [](InputService& in, bool d) {
       if (d) {
         // This point has to fall inside the area the fixture gave the touch button, or the touch
         // presses nothing.
         in.TouchDown(3, {100, 100});
       } else {
         in.TouchUp(3);
       }
     }},
    {"Scripted", [](InputService& in, bool d) { in.ScriptSetButton("Use", d); }},
};

class DeviceEdgeTest : public InputServiceTest, public ::testing::WithParamInterface<Device> {};

struct Reading {
  bool down, held, up;
};

Reading Read(const IInputPlayer& p) {
  return {p.GetButtonDown("Use"), p.GetButton("Use"), p.GetButtonUp("Use")};
}

void ExpectReading(const IInputPlayer& p, Reading want, int frame) {
  const Reading got = Read(p);
  EXPECT_EQ(got.down, want.down) << "pressed, frame " << frame;
  EXPECT_EQ(got.held, want.held) << "held, frame " << frame;
  EXPECT_EQ(got.up, want.up) << "released, frame " << frame;
}

// The rows are the polls in order. Nothing is sent between the first two or the last two, so the
// pressed and released edges must fade by themselves after one frame.
TEST_P(DeviceEdgeTest, PressedHeldReleasedOverFrames) {
  const Reading frames[] = {
      {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  GetParam().hold(input, true);
  input.Poll();
  ExpectReading(player(), frames[0], 0);
  EXPECT_TRUE(player().GetAnyButtonDown());
  EXPECT_FLOAT_EQ(player().GetAxis("Use"), 1);  // a held button reads 1 as an axis
  input.Poll();
  ExpectReading(player(), frames[1], 1);
  EXPECT_FALSE(player().GetAnyButtonDown());
  GetParam().hold(input, false);
  input.Poll();
  ExpectReading(player(), frames[2], 2);
  input.Poll();
  ExpectReading(player(), frames[3], 3);
}

// Use is bound in both categories, so both must be off before it reads idle; one of them is enough
// to bring it back. This holds for the scripted press too, because the action has bindings.
// Switching a category leaves the device state alone: the hold goes on underneath, so the poll
// after switching on finds it and reads a press.
TEST_P(DeviceEdgeTest, SwitchedOffCategoryReadsIdleAndComesBackPressed) {
  player().SetCategoryEnabled(MapCategory::Gameplay, false);
  player().SetCategoryEnabled(MapCategory::Menu, false);
  GetParam().hold(input, true);
  input.Poll();
  ExpectReading(player(), {false, false, false}, 0);
  EXPECT_FALSE(player().GetAnyButtonDown());
  player().SetCategoryEnabled(MapCategory::Gameplay, true);
  input.Poll();  // still held: alive again, so it reads as a fresh press
  ExpectReading(player(), {true, true, false}, 1);
  player().SetCategoryEnabled(MapCategory::Gameplay, false);
  input.Poll();  // switched off while held: idle, without a release
  ExpectReading(player(), {false, false, false}, 2);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceEdgeTest, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

// Buttons latch their presses between polls; touch and analog triggers read as they are.
class LatchTest : public InputServiceTest, public ::testing::WithParamInterface<Device> {};

// The poll finds the button already up, so the press must have been remembered. It gets one full
// frame as down and held, and the release follows a frame later.
TEST_P(LatchTest, APressLetGoBeforeThePollStillCountsOnce) {
  GetParam().hold(input, true);
  GetParam().hold(input, false);
  input.Poll();
  ExpectReading(player(), {true, true, false}, 0);
  input.Poll();
  ExpectReading(player(), {false, false, true}, 1);
}

// The button is down at both polls, so comparing the two states would show a plain hold. The
// remembered press makes it a new one, and no release is reported in between.
TEST_P(LatchTest, LetGoAndPressedAgainBetweenPollsIsANewPress) {
  GetParam().hold(input, true);
  input.Poll();
  GetParam().hold(input, false);
  GetParam().hold(input, true);
  input.Poll();
  ExpectReading(player(), {true, true, false}, 1);
  input.Poll();
  ExpectReading(player(), {false, true, false}, 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LatchTest,
                         ::testing::Values(kDevices[0], kDevices[1], kDevices[2]),
                         [](const auto& info) { return std::string(info.param.name); });

// A first scripted press is judged by its state at the poll, so set and cleared in one go it is
// lost. If the action was held at the last poll, letting go and pressing again before the next one
// counts as new.
TEST_F(InputServiceTest, AScriptedPressNeedsAFrameButARepressBetweenFramesCounts) {
  input.ScriptSetButton("Use", true);
  input.ScriptSetButton("Use", false);
  input.Poll();
  ExpectReading(player(), {false, false, false}, 0);
  input.ScriptSetButton("Use", true);
  input.Poll();
  input.ScriptSetButton("Use", false);
  input.ScriptSetButton("Use", true);  // two taps in a row
  input.Poll();
  ExpectReading(player(), {true, true, false}, 2);
}

TEST_F(InputServiceTest, AnActionCountsThroughAnyCategoryThatIsOn) {
  player().SetCategoryEnabled(MapCategory::Gameplay, false);
  input.SetKey("E", true);  // gameplay's key: does not count
  input.Poll();
  EXPECT_FALSE(player().GetButton("Use"));
  // E has been down all along without counting, so Use goes from idle to pressed here and gives a
  // fresh edge.
  input.SetKey("Space", true);  // the menu's key for the same action
  input.Poll();
  EXPECT_TRUE(player().GetButtonDown("Use"));
}

// "Free" is declared without bindings and "NotInTheFile" is not declared, so neither has a
// category that could switch it off, unlike a scripted Use. The last poll of a round clears the
// release, so the next name starts from idle.
TEST_F(InputServiceTest, ActionsBoundNowhereAreAlwaysLiveForScripts) {
  player().SetCategoryEnabled(MapCategory::Gameplay, false);
  player().SetCategoryEnabled(MapCategory::Menu, false);
  for (const char* action : {"Free", "NotInTheFile"}) {
    input.ScriptSetButton(action, true);
    input.Poll();
    EXPECT_TRUE(player().GetButtonDown(action)) << action;
    EXPECT_TRUE(player().GetAnyButtonDown()) << action;
    input.ScriptSetButton(action, false);
    input.Poll();
    EXPECT_TRUE(player().GetButtonUp(action)) << action;
    input.Poll();
    EXPECT_FALSE(player().GetButtonUp(action)) << action;
  }
  input.ScriptSetAxis("NotInTheFile", 0.25f);
  input.Poll();
  EXPECT_FLOAT_EQ(player().GetAxis("NotInTheFile"), 0.25f);
}

TEST_F(InputServiceTest, KeysOnAnAxisAddUpAndScriptsAddToThem) {
  struct Case {
    bool d, a;
    float scripted;
    float want;
  };
  // D adds 1 and A adds -1, so both together cancel out. The script's value is added to that sum:
  // D with -0.5 gives 0.5.
  const Case cases[] = {{false, false, 0, 0},       {true, false, 0, 1},
                        {false, true, 0, -1},       {true, true, 0, 0},
                        {false, false, 0.4f, 0.4f}, {true, false, -0.5f, 0.5f}};
  for (const Case& c : cases) {
    input.SetKey("D", c.d);
    input.SetKey("A", c.a);
    input.ScriptSetAxis("MoveX", c.scripted);
    input.Poll();
    EXPECT_FLOAT_EQ(player().GetAxis("MoveX"), c.want) << c.d << c.a << c.scripted;
    // An axis also reads as a button from half way out in either direction: 0.4 is not held, 0.5
    // and -1 are.
    EXPECT_EQ(player().GetButton("MoveX"), std::fabs(c.want) >= 0.5f);
  }
}

// For (0.3, 0.4) the length is 0.5, rescaled to (0.5 - 0.2) / 0.8 = 0.375; x keeps its share of
// 0.3 / 0.5, which gives 0.225. A dead zone on x alone would give 0.125. The point (0.15, 0.1) is
// about 0.18 long and so still inside.
TEST_F(InputServiceTest, SticksHaveARoundDeadZoneAndRunSmoothlyBeyondIt) {
  struct Case {
    float x, y, want;
  };
  // Dead zone 0.2: values inside read 0; outside, the length is rescaled from 0.2..1 to 0..1.
  const Case cases[] = {{0.1f, 0, 0}, {0.15f, 0.1f, 0},     {0.6f, 0, 0.5f},    {1, 0, 1},
                        {-1, 0, -1},  {0.3f, 0.4f, 0.225f}, {0.6f, 0.8f, 0.6f}, {0.0f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    input.SetControllerAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, c.x);
    input.SetControllerAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, c.y);
    input.Poll();
    EXPECT_NEAR(player().GetAxis("MoveX"), c.want, 1e-5) << c.x << ", " << c.y;
  }
}

// The half-way mark applies to the value after the dead zone, not to the raw one: (0.5 - 0.1) /
// 0.9 = 0.44 stays below 0.5, while (0.6 - 0.1) / 0.9 = 0.56 is above it.
TEST_F(InputServiceTest, TriggersHaveTheirOwnDeadZoneAndPressAtHalfWay) {
  struct Case {
    float raw;
    bool held;
  };
  // Dead zone 0.1: 0.5 raw is 0.44 after it, 0.6 raw is 0.56.
  for (const Case c : {Case{0.05f, false}, Case{0.5f, false}, Case{0.6f, true}, Case{1, true}}) {
    input.SetControllerAxis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.raw);
    input.Poll();
    EXPECT_EQ(player().GetButton("Use"), c.held) << c.raw;
  }
}

// Motion adds up between polls and a poll uses it up, so the second frame, with no new motion,
// reads 0.
TEST_F(InputServiceTest, MouseMotionIsADeltaPerFrame) {
  input.AddMouseMotion({6, 3});
  input.AddMouseMotion({4, 0});
  input.Poll();
  EXPECT_FLOAT_EQ(player().GetAxis("Look"), 5);  // (6 + 4) x 0.5
  input.Poll();
  EXPECT_FLOAT_EQ(player().GetAxis("Look"), 0);
}

// The move puts 50 on Look (100 x 0.5), far past the 0.5 at which an axis reads as a button, yet
// it must not count as a press.
TEST_F(InputServiceTest, AMouseWiggleIsNoButton) {
  input.AddMouseMotion({100, 0});
  input.Poll();
  EXPECT_FALSE(player().GetAnyButtonDown());
}

TEST_F(InputServiceTest, AControllerDrivesOnlyThePlayerThatHoldsIt) {
  IInputPlayer& second = input.GetPlayer(1);
  EXPECT_TRUE(player().HasController(ControllerType::Joystick, kPad));  // given on arrival
  // With true as the last argument the pad is taken from the player that held it, so it has one
  // owner afterwards.
  second.AddController(ControllerType::Joystick, kPad, true);
  EXPECT_FALSE(player().HasController(ControllerType::Joystick, kPad));
  EXPECT_TRUE(second.HasController(ControllerType::Joystick, kPad));
  input.SetControllerButton(kPad, SDL_CONTROLLER_BUTTON_A, true);
  input.SetKey("E", true);
  input.Poll();
  EXPECT_TRUE(second.GetButton("Use"));
  input.SetKey("E", false);
  input.Poll();
  EXPECT_FALSE(player().GetButton("Use"));  // not player 0's pad any more
  EXPECT_TRUE(second.GetButton("Use"));
  // The button is still down on the pad; losing the pad alone must end the hold.
  second.RemoveController(ControllerType::Joystick, kPad);
  input.Poll();
  EXPECT_FALSE(second.GetButton("Use"));
}

TEST_F(InputServiceTest, KeyboardAndMouseBelongToPlayerZero) {
  input.SetKey("E", true);
  input.Poll();
  EXPECT_TRUE(player().GetButton("Use"));
  EXPECT_FALSE(input.GetPlayer(1).GetButton("Use"));
  player().RemoveController(ControllerType::Keyboard, 0);
  input.Poll();
  EXPECT_FALSE(player().GetButton("Use"));
}

// Hints name the buttons of the device the player last worked, so that device must follow
// the hands: a press or a move of each, but not a stick resting inside its dead zone, a held
// key that was pressed before, a stick held still, or a pad another player holds.
TEST_F(InputServiceTest, TheLastDeviceUsedFollowsPressesAndMovesOnly) {
  struct Step {
    const char* what;
    std::function<void(InputService&)> act;
    ControllerType want;
  };
  // The steps build on one another, as nothing is reset between them: the key stays down and the
  // stick stays out while the mouse is used, so their order is part of the test. The right stick
  // is bound to nothing in these maps and still counts as use.
  const Step steps[] = {
      {"nothing yet", [](InputService&) {}, ControllerType::Keyboard},
      {"pad button",
       [](InputService& in) { in.SetControllerButton(kPad, SDL_CONTROLLER_BUTTON_A, true); },
       ControllerType::Joystick},
      {"pad button let go",
       [](InputService& in) { in.SetControllerButton(kPad, SDL_CONTROLLER_BUTTON_A, false); },
       ControllerType::Joystick},
      {"key", [](InputService& in) { in.SetKey("E", true); }, ControllerType::Keyboard},
      {"key still held", [](InputService&) {}, ControllerType::Keyboard},
      {"stick inside its dead zone",
       [](InputService& in) { in.SetControllerAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0.15f); },
       ControllerType::Keyboard},
      {"mouse move",
       [](InputService& in) {
         in.AddMouseMotion({3, 0});
       },
       ControllerType::Mouse},
      {"stick past its dead zone",
       [](InputService& in) { in.SetControllerAxis(kPad, SDL_CONTROLLER_AXIS_RIGHTY, -0.7f); },
       ControllerType::Joystick},
      {"mouse button, the stick held still", [](InputService& in) { in.SetMouseButton(1, true); },
       ControllerType::Mouse},
      {"the stick moved further",
       [](InputService& in) { in.SetControllerAxis(kPad, SDL_CONTROLLER_AXIS_RIGHTY, -0.9f); },
       ControllerType::Joystick},
      {"mouse button again",
       [](InputService& in) {
         // The button is still down from two steps before, so it has to be let go for a new press
         // to exist.
         in.SetMouseButton(1, false);
         in.SetMouseButton(1, true);
       },
       ControllerType::Mouse},
      {"finger on the screen",
       [](InputService& in) {
         in.TouchDown(2, {50, 50});
       },
       ControllerType::Custom},
  };
  for (const Step& step : steps) {
    step.act(input);
    input.Poll();
    EXPECT_EQ(player().lastUsedDevice(), step.want) << step.what;
  }
  // Another player's pad moves only that player's hints.
  input.TouchUp(2);
  input.GetPlayer(1).AddController(ControllerType::Joystick, kPad, true);
  // This button has no binding here, and its press still changes the second player's device.
  input.SetControllerButton(kPad, SDL_CONTROLLER_BUTTON_B, true);
  input.Poll();
  EXPECT_EQ(player().lastUsedDevice(), ControllerType::Custom);
  EXPECT_EQ(input.GetPlayer(1).lastUsedDevice(), ControllerType::Joystick);
}

// The fixture's pad arrived before the handlers, so it raises no event here but counts among the
// connected ones. The disconnect event still carries the pad's name. After Unsubscribe the third
// pad arrives without an event, so the list stays at two entries.
TEST_F(InputServiceTest, HotPlugRaisesEventsAndUnplugTakesThePadFromEveryone) {
  std::vector<std::string> events;
  const int a = input.SubscribeControllerConnected([&](const ControllerEvent& e) {
    events.push_back("+" + std::to_string(e.controllerId) + e.name);
  });
  input.SubscribeControllerDisconnected([&](const ControllerEvent& e) {
    events.push_back("-" + std::to_string(e.controllerId) + e.name);
  });
  input.ConnectController(9, "second pad");
  EXPECT_EQ(input.connectedControllers().size(), 2u);
  input.GetPlayer(2).AddController(ControllerType::Joystick, 9, true);
  input.DisconnectController(9);
  EXPECT_FALSE(input.GetPlayer(2).HasController(ControllerType::Joystick, 9));
  EXPECT_EQ(input.connectedControllers().size(), 1u);
  input.Unsubscribe(a);
  input.ConnectController(10, "third");
  EXPECT_EQ(events, (std::vector<std::string>{"+9second pad", "-9second pad"}));
}

// Without automatic assignment a pad works for nobody until it is added to a player. Pad 1 comes
// before the handler exists and stays unclaimed, so its press must not reach player 0. For pad 2
// the handler runs inside ConnectController, as the player holds the pad as soon as that call
// returns.
TEST(InputServiceAssign, WithoutAutoAssignAHandlerGivesThePadAway) {
  InputService input(Bindings::Parse(
      R"({"autoAssignControllers": false, "actions": {"Use": "button"}, "categories": [
          {"id": 0, "bindings": [{"action": "Use", "controllerButton": "south"}]}]})"));
  input.ConnectController(1, "unclaimed");
  EXPECT_FALSE(input.GetPlayer(0).HasController(ControllerType::Joystick, 1));
  input.SubscribeControllerConnected([&](const ControllerEvent& e) {
    input.GetPlayer(0).AddController(e.controllerType, e.controllerId, true);
  });
  input.ConnectController(2, "claimed");
  EXPECT_TRUE(input.GetPlayer(0).HasController(ControllerType::Joystick, 2));
  input.SetControllerButton(1, SDL_CONTROLLER_BUTTON_A, true);
  input.Poll();
  EXPECT_FALSE(input.GetPlayer(0).GetButton("Use"));
  input.SetControllerButton(2, SDL_CONTROLLER_BUTTON_A, true);
  input.Poll();
  EXPECT_TRUE(input.GetPlayer(0).GetButton("Use"));
}

}  // namespace
}  // namespace hadal
