// The input-mapping service: named actions of input players, map categories switched on and
// off, controllers assigned to players, controller hot-plug events and the screen's touches.
//
// How an action reads, once a frame (the engine polls before any component runs):
//   - Every binding belongs to one map category. A binding counts only while its category is
//     switched on for the player, and a device's binding only while the player holds that
//     device (keyboard and mouse belong to player 0 from the start; a game controller to
//     whoever it was assigned to; touch controls always to player 0).
//   - An action whose bindings are all in switched-off categories reads idle: not held, not
//     pressed, not released, axis 0. Its edges restart from "up", so an action that comes back
//     to life while its key is still down reads as pressed in that frame.
//   - The scripted device (the console's press, release, tap, hold and axis) drives player 0.
//     A scripted press counts like a binding in every category that binds the action, so it
//     goes idle exactly when real keys would; an action bound nowhere is always live, which
//     lets scripts use actions that no bindings file knows.
//   - A button action is held while any counting binding is down; an axis binding on a button
//     action counts as down from half deflection. An axis action sums its keys and buttons
//     (clamped to -1..1) and adds its sticks and mouse deltas; read as a button it is held from
//     half deflection. A button action read as an axis gives 1 while held.
//   - Keys and buttons (the scripted device's too) latch their presses between two polls: a
//     press let go before the poll still reads as pressed for one frame, and a button let go
//     and pressed again between two polls reads as a new press. A scripted press, though,
//     needs a frame: pressed and let go again before any poll, it never happened.
//   - "Any button" means a button action (not an axis action) pressed this frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/input/InputBindings.h"

namespace hadal {

// Map categories of the game's input maps.
namespace MapCategory {
inline constexpr int Gameplay = 0;
inline constexpr int Menu = 1;
inline constexpr int Intro = 2;
}  // namespace MapCategory

enum class ControllerType { Keyboard, Mouse, Joystick, Custom };

struct ControllerEvent {
  ControllerType controllerType = ControllerType::Joystick;
  int controllerId = 0;
  std::string name;
  PadLabels labels = PadLabels::Letters;  // how a game controller labels its buttons
};

// One finger on the screen, in pixels from the bottom-left corner (y grows upwards, as the
// UI's own coordinates do).
struct TouchPoint {
  int finger = 0;
  Vec2 position{};
};

class IInputPlayer {
 public:
  virtual ~IInputPlayer() = default;
  virtual bool GetButtonDown(std::string_view action) const = 0;  // pressed this frame
  virtual bool GetButton(std::string_view action) const = 0;      // held
  virtual bool GetButtonUp(std::string_view action) const = 0;    // released this frame
  virtual float GetAxis(std::string_view action) const = 0;
  virtual bool GetAnyButtonDown() const = 0;

  virtual void SetCategoryEnabled(int category, bool enabled) = 0;
  virtual bool IsCategoryEnabled(int category) const = 0;

  // Gives the controller to this player, taking it from any other player when asked.
  virtual void AddController(ControllerType type, int id, bool removeFromOtherPlayers) = 0;
  virtual void RemoveController(ControllerType type, int id) = 0;
  virtual bool HasController(ControllerType type, int id) const = 0;

  // The kind of device this player last worked: Keyboard until anything else is used, Mouse
  // (a button or a move), Joystick (a game controller's button, or a stick or trigger past its
  // dead zone) or Custom (a finger on the touch screen). Hints that name buttons follow it.
  virtual ControllerType lastUsedDevice() const = 0;

  // Rumbles the game controllers this player holds, both motors at `strength` (0..1) for
  // `seconds`; a later rumble replaces one still running. Without a controller, or on one that
  // cannot rumble, nothing happens.
  virtual void Rumble(float strength, float seconds) = 0;
};

class IInput {
 public:
  using ControllerHandler = std::function<void(const ControllerEvent&)>;
  virtual ~IInput() = default;
  virtual IInputPlayer& GetPlayer(int id) = 0;

  // Returns a subscription id for Unsubscribe. Handlers run on the game thread, when the
  // device arrives or leaves.
  virtual int SubscribeControllerConnected(ControllerHandler handler) = 0;
  virtual int SubscribeControllerDisconnected(ControllerHandler handler) = 0;
  virtual void Unsubscribe(int subscription) = 0;
  // The game controllers plugged in now.
  virtual std::vector<ControllerEvent> connectedControllers() const = 0;

  // Touch: the fingers on the screen now and the screen's size in pixels. The on-screen touch
  // controls take part by being enabled (they join the service themselves).
  virtual const std::vector<TouchPoint>& touches() const = 0;
  virtual Vec2 screenSize() const = 0;

  // The bindings as the controls page edits them and the hints name them; nullptr where the
  // input has no bindings file (a test's stand-in).
  virtual IInputBindings* inputBindings() { return nullptr; }
};

}  // namespace hadal
