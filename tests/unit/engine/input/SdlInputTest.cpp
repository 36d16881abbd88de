// The SDL bridge: window events become devices, and a virtual game controller plugged in and
// out through SDL itself arrives, drives the game and leaves. No window is opened.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/SdlInput.h"

namespace hadal {
namespace {

// Hand-made SDL events go straight into SdlInput, and the results are read back through player 0,
// the touch list, the screen size and the controller list. Actions and axes are read after Poll,
// while touches, screen size and controllers already show right after the event. The virtual pad
// test lets SDL make the events itself and drains its queue with Pump.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() : input(nullptr, HADAL_TEST_ASSET_DIR, "") {}

  static SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the scancode is filled in and the keycode stays 0, so these tests need the bridge to go
    // by scancode.
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. The
  // fixed finger id makes a down, a motion and an up the same touch.
  static SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 77;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Hands every queued SDL event to the bridge.
  void Pump() {
    // SDL turns the virtual pad's stored button and axis values into events during a joystick
    // update, so this comes before the queue is drained.
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.HandleEvent(e);
  }
  IInputPlayer& player() { return input.GetPlayer(0); }

  SdlInput input;
};

TEST_F(SdlInputTest, KeysDriveActionsAndRepeatsAreNoNewPresses) {
  input.HandleEvent(Key(SDL_SCANCODE_E, true));
  input.Poll();
  EXPECT_TRUE(player().GetButtonDown("Use"));
  input.HandleEvent(Key(SDL_SCANCODE_E, true, true));  // the keyboard's auto-repeat
  input.Poll();
  EXPECT_FALSE(player().GetButtonDown("Use"));
  EXPECT_TRUE(player().GetButton("Use"));
  input.HandleEvent(Key(SDL_SCANCODE_E, false));
  input.Poll();
  EXPECT_TRUE(player().GetButtonUp("Use"));
}

TEST_F(SdlInputTest, MouseMotionLooksAndTouchMadeMouseEventsAreIgnored) {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.xrel = 12;
  m.motion.yrel = 4;
  input.HandleEvent(m);
  // The same motion again, now marked as SDL's mouse imitation of a touch. If it counted, LookX
  // would be 24 and not 12.
  m.motion.which = SDL_TOUCH_MOUSEID;
  input.HandleEvent(m);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.which = SDL_TOUCH_MOUSEID;
  input.HandleEvent(click);
  input.Poll();
  EXPECT_FLOAT_EQ(player().GetAxis("LookX"), 12);
  EXPECT_FLOAT_EQ(player().GetAxis("LookY"), -4);  // mouse down is looking down
  EXPECT_FALSE(player().GetButton("Use"));
}

TEST_F(SdlInputTest, FingersArriveInPixelsFromTheBottomLeft) {
  SDL_Event size{};
  size.type = SDL_WINDOWEVENT;
  size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  size.window.data1 = 800;
  size.window.data2 = 600;
  input.HandleEvent(size);
  EXPECT_EQ(input.screenSize(), (Vec2{800, 600}));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 0.25f, 0.25f));
  ASSERT_EQ(input.touches().size(), 1u);
  // x is 0.25 x 800 = 200; y is flipped, (1 - 0.25) x 600 = 450.
  EXPECT_EQ(input.touches()[0].position, (Vec2{200, 450}));
  input.HandleEvent(Finger(SDL_FINGERMOTION, 0.5f, 1));
  EXPECT_EQ(input.touches()[0].position, (Vec2{400, 0}));
  input.HandleEvent(Finger(SDL_FINGERUP, 0.5f, 1));
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(SdlInputTest, LosingTheFocusLetsGoOfEveryKey) {
  input.HandleEvent(Key(SDL_SCANCODE_W, true));
  input.Poll();
  EXPECT_FLOAT_EQ(player().GetAxis("MovementY"), 1);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up for W is ever sent, so the focus event alone has to release it.
  input.HandleEvent(focus);
  input.Poll();
  EXPECT_FLOAT_EQ(player().GetAxis("MovementY"), 0);
}

TEST_F(SdlInputTest, AVirtualPadIsPluggedInDrivesTheGameAndLeaves) {
  std::vector<std::string> events;
  input.SubscribeControllerConnected(
      [&](const ControllerEvent& e) { events.push_back("+" + e.name); });
  input.SubscribeControllerDisconnected([&](const ControllerEvent&) { events.push_back("-"); });
  // The pad has one axis and one button for each entry of SDL's controller enums, so those enum
  // values serve as raw joystick indices below. The returned device index is used only to detach.
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  Pump();
  ASSERT_EQ(input.connectedControllers().size(), 1u);
  const int id = input.connectedControllers()[0].controllerId;
  EXPECT_TRUE(player().HasController(ControllerType::Joystick, id));
  // SDL finds a joystick by instance id only while it is open, so a result here also shows that
  // the bridge opened the device.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Pump();
  input.Poll();
  EXPECT_TRUE(player().GetButtonDown("Use"));
  EXPECT_FLOAT_EQ(player().GetAxis("MovementX"), -1);
  SDL_JoystickDetachVirtual(index);
  Pump();
  EXPECT_TRUE(input.connectedControllers().empty());
  EXPECT_FALSE(player().HasController(ControllerType::Joystick, id));
  // Button A was never let go before the pad left, so the unplugging itself must end the press.
  input.Poll();
  EXPECT_FALSE(player().GetButton("Use"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], "-");
}

}  // namespace
}  // namespace hadal
