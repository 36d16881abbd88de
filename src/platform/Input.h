// The input-mapping service: named actions of input players, map categories switched on and
// off, controllers assigned to players, and controller hot-plug events.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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
};

class IInput {
 public:
  using ControllerHandler = std::function<void(const ControllerEvent&)>;
  virtual ~IInput() = default;
  virtual IInputPlayer& GetPlayer(int id) = 0;
  // Reads the devices; the engine calls it once at the start of every frame.
  virtual void Poll() = 0;

  // Returns a subscription id for Unsubscribe.
  virtual int SubscribeControllerConnected(ControllerHandler handler) = 0;
  virtual int SubscribeControllerDisconnected(ControllerHandler handler) = 0;
  virtual void Unsubscribe(int subscription) = 0;

  // The scripted device that the console drives: it holds actions down and sets axes as a
  // player's hands would.
  virtual void ScriptSetButton(std::string_view action, bool down) = 0;
  virtual void ScriptSetAxis(std::string_view action, float value) = 0;
};

}  // namespace hadal
