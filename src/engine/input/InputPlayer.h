// One input player: its map categories, the controllers it holds, and the state of every action
// as worked out at the last poll from the bindings and the devices (rules in platform/Input.h).
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Bindings.h"
#include "engine/input/DeviceState.h"
#include "platform/Input.h"

namespace hadal {

class InputService;
class TouchControl;

// Touch controls by name, as the service found them enabled this frame.
using TouchControlIndex = std::map<std::string, const TouchControl*, std::less<>>;

class InputPlayer : public IInputPlayer {
 public:
  InputPlayer(InputService& service, int id, const Bindings& bindings);

  bool GetButtonDown(std::string_view action) const override { return State(action).down; }
  bool GetButton(std::string_view action) const override { return State(action).held; }
  bool GetButtonUp(std::string_view action) const override { return State(action).up; }
  float GetAxis(std::string_view action) const override { return State(action).value; }
  bool GetAnyButtonDown() const override;

  void SetCategoryEnabled(int category, bool enabled) override;
  bool IsCategoryEnabled(int category) const override { return categories_.count(category) != 0; }

  void AddController(ControllerType type, int id, bool removeFromOtherPlayers) override;
  void RemoveController(ControllerType type, int id) override;
  bool HasController(ControllerType type, int id) const override;
  ControllerType lastUsedDevice() const override { return lastUsed_; }
  void Rumble(float strength, float seconds) override;

  int id() const { return id_; }
  // Engine side: the bindings were edited or replaced; actions keep their state by name.
  void BindingsChanged();
  // Engine side: works out every action for this frame.
  void Update(const DeviceState& devices, const TouchControlIndex& touch);

 private:
  struct ActionState {
    bool held = false;
    bool down = false;
    bool up = false;
    float value = 0;
  };
  // What the counting bindings of one action add up to.
  struct Sum {
    float digital = 0;  // scales of the keys and buttons that are down
    bool anyDown = false;
    bool fresh = false;  // a button went down since the last poll
    float analog = 0;    // sticks, mouse motion, touch axes, scripted axes
  };

  const ActionState& State(std::string_view action) const;
  bool Counts(const Binding& b) const;
  bool OwnsDevice(BindingSource source) const;
  void AddBinding(const Binding& b, const DeviceState& devices, const TouchControlIndex& touch,
                  Sum& sum) const;
  void AddScripted(const std::string& action, const DeviceState& devices, Sum& sum) const;
  static ActionState Next(const ActionState& before, bool live, bool held, bool fresh, float value);
  void UpdateUnbound(const DeviceState& devices);
  void NoteDeviceUsed(const DeviceState& devices);

  InputService& service_;
  int id_;
  const Bindings& bindings_;
  std::vector<ActionState> states_;  // by action index
  std::map<std::string, int, std::less<>> index_;
  // Actions no bindings file declares: only the scripted device drives them.
  std::map<std::string, ActionState, std::less<>> unbound_;
  std::set<int> categories_;
  std::vector<std::pair<ControllerType, int>> controllers_;
  ControllerType lastUsed_ = ControllerType::Keyboard;
  std::map<int, std::array<float, SDL_CONTROLLER_AXIS_MAX>> padAxes_;  // as read at the last poll
};

}  // namespace hadal
