/*
 * Turns the devices' readings into each action's held, down, up and value for one player. Once per
 * poll, Update sums the bindings whose category is on and whose device the player holds, adds the
 * console's scripted input, and lets Next find the edges against the previous state. The getters
 * only read these stored states through State, so answers stay the same between polls. Update must
 * run before DeviceState::EndPoll clears the latches and motion. BindingsChanged must follow an
 * edit of the shared Bindings, since states_ and byAction are walked with the same index.
 */
#include "engine/input/InputPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputService.h"
#include "platform/input/TouchControl.h"

namespace hadal {

namespace {

// A stick outside its dead zone is rescaled so that it still runs smoothly from 0 to 1; the
// dead zone is round (it looks at both axes of the stick), so a diagonal push keeps its angle.
float StickAxis(const ControllerState& c, int axis, float deadZone) {
  // Rounds down to the even axis of the pair, since SDL numbers each stick's x just before its y:
  // axis 3 gives 2, so 2 and 3 are read together.
  const int first = axis - axis % 2;
  const float x = c.axes[first], y = c.axes[first + 1];
  const float length = std::sqrt(x * x + y * y);
  // Also keeps a centred stick, whose length is 0, from reaching the division below.
  if (length <= deadZone) return 0;
  // With a dead zone of 0.2, a push of 0.6 straight right gives 0.4 / 0.8 = 0.5. The cap matters
  // in the corners: x = y = 1 has length 1.41 and comes out as about 0.71 on each axis.
  const float scaled = std::min(1.0f, (length - deadZone) / (1 - deadZone));
  return c.axes[axis] / length * scaled;
}

float TriggerAxis(const ControllerState& c, int axis, float deadZone) {
  const float v = c.axes[axis];
  // With a dead zone of 0.1, a pull of 0.55 gives 0.45 / 0.9 = 0.5, so the value starts from 0 at
  // the edge instead of jumping.
  return v <= deadZone ? 0 : (v - deadZone) / (1 - deadZone);
}

float ControllerAxis(const ControllerState& c, int axis, const Bindings& b) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0;
  const bool trigger =
      axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  return trigger ? TriggerAxis(c, axis, b.triggerDeadZone) : StickAxis(c, axis, b.stickDeadZone);
}

// Half deflection makes an axis count as a button.
constexpr float kPressPoint = 0.5f;

}  // namespace

// Keeps references to the service and the bindings, so both must outlive the player.
InputPlayer::InputPlayer(InputService& service, int id, const Bindings& bindings)
    : service_(service), id_(id), bindings_(bindings), states_(bindings.actions.size()) {
  for (std::size_t i = 0; i < bindings.actions.size(); ++i)
    index_.emplace(bindings.actions[i].name, static_cast<int>(i));
  for (const auto& c : bindings.categories)
    if (c.enabledAtStart) categories_.insert(c.id);
  // Other players start with no device and read nothing from keys, mouse or pads until
  // AddController gives them one.
  if (id == 0) {
    controllers_.emplace_back(ControllerType::Keyboard, 0);
    controllers_.emplace_back(ControllerType::Mouse, 0);
  }
}

// bindings_ already shows the new actions here, while states_ and index_ still follow the old
// order. Both are rebuilt in locals because the old ones are needed for the lookup: an action that
// moved from index 3 to 0 takes states_[3] into states[0]. A button held across the change
// therefore gives no second press, and a new name starts idle.
void InputPlayer::BindingsChanged() {
  std::vector<ActionState> states(bindings_.actions.size());
  std::map<std::string, int, std::less<>> index;
  for (std::size_t i = 0; i < bindings_.actions.size(); ++i) {
    const std::string& name = bindings_.actions[i].name;
    if (auto it = index_.find(name); it != index_.end())
      states[i] = states_[static_cast<std::size_t>(it->second)];
    index.emplace(name, static_cast<int>(i));
  }
  states_ = std::move(states);
  index_ = std::move(index);
}

// The reference may point into states_ or unbound_, so it must not be kept past the next Update or
// BindingsChanged.
const InputPlayer::ActionState& InputPlayer::State(std::string_view action) const {
  static const ActionState kIdle;
  if (auto it = index_.find(action); it != index_.end()) return states_[it->second];
  service_.NoteUnboundAction(action);
  if (auto it = unbound_.find(action); it != unbound_.end()) return it->second;
  return kIdle;
}

bool InputPlayer::GetAnyButtonDown() const {
  // Axis actions get a down edge too, on passing the press point, and are left out here. Unbound
  // actions have no kind, so each of them counts.
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].down && bindings_.actions[i].kind == ActionKind::Button) return true;
  for (const auto& [name, s] : unbound_)
    if (s.down) return true;
  return false;
}

// Stored states change only at the next Update; until then the getters still answer from the last
// poll.
void InputPlayer::SetCategoryEnabled(int category, bool enabled) {
  if (enabled) {
    categories_.insert(category);
  } else {
    categories_.erase(category);
  }
}

void InputPlayer::AddController(ControllerType type, int id, bool removeFromOtherPlayers) {
  if (removeFromOtherPlayers) service_.TakeControllerFromOthers(type, id, *this);
  // Keeps each pair in the list once, so Rumble reaches a pad only once per call.
  if (!HasController(type, id)) controllers_.emplace_back(type, id);
}

void InputPlayer::RemoveController(ControllerType type, int id) {
  std::erase(controllers_, std::make_pair(type, id));
}

bool InputPlayer::HasController(ControllerType type, int id) const {
  return std::find(controllers_.begin(), controllers_.end(), std::make_pair(type, id)) !=
         controllers_.end();
}

void InputPlayer::Rumble(float strength, float seconds) {
  for (const auto& [type, id] : controllers_)
    if (type == ControllerType::Joystick) service_.RumbleController(id, strength, seconds);
}

// Keyboard and mouse are single devices with id 0. Touch goes to player 0 whatever controllers it
// holds.
bool InputPlayer::OwnsDevice(BindingSource source) const {
  switch (source) {
    case BindingSource::Key:
      return HasController(ControllerType::Keyboard, 0);
    case BindingSource::MouseButton:
    case BindingSource::MouseAxis:
      return HasController(ControllerType::Mouse, 0);
    case BindingSource::Touch:
      return id_ == 0;
    default:
      return true;  // game controllers: checked pad by pad
  }
}

bool InputPlayer::Counts(const Binding& b) const {
  return IsCategoryEnabled(b.category) && OwnsDevice(b.source);
}

// b.code must fit its source: bitset::test throws std::out_of_range for a bad index, but
// mouseMotion is indexed unchecked.
void InputPlayer::AddBinding(const Binding& b, const DeviceState& devices,
                             const TouchControlIndex& touch, Sum& sum) const {
  // A latched press counts as down for this poll even if the button is already up again.
  auto digital = [&sum, &b](bool down, bool pressed = false) {
    if (!down && !pressed) return;
    // Keys scaled 1 and -1 held together cancel to 0 here, yet anyDown stays true, so a Button
    // action is still held.
    sum.digital += b.scale;
    sum.anyDown = true;
    sum.fresh = sum.fresh || pressed;
  };
  const auto code = static_cast<std::size_t>(b.code);
  switch (b.source) {
    case BindingSource::Key:
      digital(devices.keys.test(code), devices.keysPressed.test(code));
      break;
    case BindingSource::MouseButton:
      digital(devices.mouseButtons.test(code), devices.mouseButtonsPressed.test(code));
      break;
    case BindingSource::MouseAxis:
      sum.analog += devices.mouseMotion[code] * b.scale;
      break;
    case BindingSource::ControllerButton:
    case BindingSource::ControllerAxis:
      // Each pad the player holds adds its share, so two sticks pushed the same way sum.
      for (const auto& [padId, pad] : devices.controllers) {
        if (!HasController(ControllerType::Joystick, padId)) continue;
        if (b.source == BindingSource::ControllerButton) {
          digital(pad.buttons.test(code), pad.buttonsPressed.test(code));
        } else {
          sum.analog += ControllerAxis(pad, b.code, bindings_) * b.scale;
        }
      }
      break;
    case BindingSource::Touch: {
      auto it = touch.find(b.control);
      // A control missing from this frame's index contributes nothing, which releases what it
      // held.
      if (it == touch.end()) break;
      if (b.touchAxis < 0) {
        digital(it->second->ButtonValue());
      } else {
        const Vec2 v = it->second->AxisValue();
        sum.analog += (b.touchAxis == 0 ? v.x : v.y) * b.scale;
      }
      break;
    }
  }
}

void InputPlayer::AddScripted(const std::string& action, const DeviceState& devices,
                              Sum& sum) const {
  if (id_ != 0) return;  // the console plays player 0
  const bool pressed = devices.scriptedPressed.count(action) != 0;
  if (devices.scriptedHeld.count(action) || pressed) {
    sum.digital += 1;
    sum.anyDown = true;
    sum.fresh = sum.fresh || pressed;
  }
  if (auto it = devices.scriptedAxes.find(action); it != devices.scriptedAxes.end())
    sum.analog += it->second;
}

// Edges come from comparing held with the last poll. Going from live to not live reports no up,
// and a key kept down throughout gives a new down once its category is back on.
InputPlayer::ActionState InputPlayer::Next(const ActionState& before, bool live, bool held,
                                           bool fresh, float value) {
  ActionState s;
  if (!live) return s;  // idle, and its edges start again from "up"
  s.held = held;
  s.value = value;
  // Let go and pressed again between two polls: a new press (its release is not seen).
  s.down = held && (!before.held || fresh);
  s.up = !held && before.held;
  return s;
}

void InputPlayer::Update(const DeviceState& devices, const TouchControlIndex& touch) {
  for (std::size_t a = 0; a < states_.size(); ++a) {
    const auto& list = bindings_.byAction[a];
    bool live = list.empty();  // bound nowhere: always live
    Sum sum;
    for (int i : list) {
      const Binding& b = bindings_.bindings[static_cast<std::size_t>(i)];
      if (!IsCategoryEnabled(b.category)) continue;
      // Set before the device check, so scripted input still reaches an action whose devices this
      // player does not hold.
      live = true;
      if (OwnsDevice(b.source)) AddBinding(b, devices, touch, sum);
    }
    if (live) AddScripted(bindings_.actions[a].name, devices, sum);
    bool held = false;
    float value = 0;
    if (bindings_.actions[a].kind == ActionKind::Axis) {
      // Only the digital part is clamped: two keys of scale 1 give 1, not 2, while mouse motion
      // worth 3 still adds in full, making 4.
      value = std::clamp(sum.digital, -1.0f, 1.0f) + sum.analog;
      held = std::fabs(value) >= kPressPoint;
    } else {
      // Analog input presses a button in the positive direction only; -0.8 needs a negative scale
      // to count.
      held = sum.anyDown || sum.analog >= kPressPoint;
      value = held ? 1.0f : 0.0f;
    }
    states_[a] = Next(states_[a], live, held, sum.fresh, value);
  }
  UpdateUnbound(devices);
  NoteDeviceUsed(devices);
}

// Later checks win within one poll, so touch beats a pad, a pad the mouse, and the mouse a key.
// With no activity the last answer stays.
void InputPlayer::NoteDeviceUsed(const DeviceState& devices) {
  if (OwnsDevice(BindingSource::Key) && devices.keysPressed.any())
    lastUsed_ = ControllerType::Keyboard;
  if (OwnsDevice(BindingSource::MouseButton) &&
      (devices.mouseButtonsPressed.any() ||
       std::any_of(devices.mouseMotion.begin(), devices.mouseMotion.end(),
                   [](float m) { return m != 0; })))
    lastUsed_ = ControllerType::Mouse;
  // A stick or trigger counts when it moves outside its dead zone: one held still does not
  // take the hints back from a key or the mouse pressed since.
  for (const auto& [padId, pad] : devices.controllers) {
    if (!HasController(ControllerType::Joystick, padId)) continue;
    // A pad seen for the first time starts from zeros, so a stick already pushed counts as moved.
    auto& before = padAxes_[padId];
    bool moved = pad.buttonsPressed.any();
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
      const float now = ControllerAxis(pad, axis, bindings_);
      const auto i = static_cast<std::size_t>(axis);
      moved = moved || (now != 0 && now != before[i]);
      // Stored for each axis even once moved is true; a stale value would look like movement at
      // the next poll.
      before[i] = now;
    }
    if (moved) lastUsed_ = ControllerType::Joystick;
  }
  if (OwnsDevice(BindingSource::Touch) && !devices.touches.empty())
    lastUsed_ = ControllerType::Custom;
}

void InputPlayer::UpdateUnbound(const DeviceState& devices) {
  if (id_ != 0) return;
  // Every name the scripted device holds or moves, plus those that were held last frame (so
  // that their release is seen).
  std::set<std::string, std::less<>> names;
  for (const auto& n : devices.scriptedHeld) names.insert(n);
  for (const auto& n : devices.scriptedPressed) names.insert(n);
  for (const auto& [n, v] : devices.scriptedAxes) names.insert(n);
  for (const auto& [n, s] : unbound_) names.insert(n);
  std::map<std::string, ActionState, std::less<>> next;
  for (const auto& name : names) {
    // Update has already handled declared names. This also drops an unbound entry whose name the
    // bindings now declare.
    if (index_.count(name)) continue;
    auto axis = devices.scriptedAxes.find(name);
    const float value = axis == devices.scriptedAxes.end() ? 0.0f : axis->second;
    const bool pressed = devices.scriptedPressed.count(name) != 0;
    const bool button = devices.scriptedHeld.count(name) != 0 || pressed;
    const bool held = button || std::fabs(value) >= kPressPoint;
    const auto before = unbound_.find(name);
    ActionState s = Next(before == unbound_.end() ? ActionState{} : before->second, true, held,
                         pressed, button ? 1.0f : value);
    // A released name stays one more poll to show its up edge, then is idle and dropped. An axis
    // at 0.3 is kept although it is not held.
    if (s.held || s.up || s.value != 0) next.emplace(name, s);
  }
  unbound_ = std::move(next);
}

}  // namespace hadal
