#include "engine/input/InputService.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "engine/input/InputRecorder.h"
#include "platform/Log.h"
#include "platform/input/TouchControl.h"

namespace hadal {

InputService::InputService(ILog* log, const std::string& assetDir, const std::string& userDataDir)
    : log_(log),
      bindings_(Bindings::Load(log, assetDir + "/input/bindings.json",
                               userDataDir.empty() ? "" : userDataDir + "/bindings.json",
                               &source_)) {}

InputService::InputService(Bindings bindings) : bindings_(std::move(bindings)) {}

InputPlayer& InputService::Player(int id) {
  auto& p = players_[id];
  if (!p) p = std::make_unique<InputPlayer>(*this, id, bindings_);
  return *p;
}

void InputService::Poll() {
  TouchControlIndex touch;
  TrackTouchControls(touch);
  Player(0);  // player 0 always exists, so the console's device has someone to drive
  for (auto& [id, player] : players_) player->Update(devices_, touch);
  devices_.EndPoll();
}

void InputService::TrackTouchControls(TouchControlIndex& index) {
  // Fingers already held stay with their controls; only the others can be taken.
  std::set<int> taken;
  for (const TouchControl* c : touchControls_)
    if (c->isTouched()) taken.insert(c->heldFinger());
  for (TouchControl* c : touchControls_) {
    c->Track(devices_.touches, screen_, taken);
    if (!c->control.empty()) index.emplace(c->control, c);
  }
}

int InputService::SubscribeControllerConnected(ControllerHandler handler) {
  connected_[nextSubscription_] = std::move(handler);
  return nextSubscription_++;
}

int InputService::SubscribeControllerDisconnected(ControllerHandler handler) {
  disconnected_[nextSubscription_] = std::move(handler);
  return nextSubscription_++;
}

void InputService::Unsubscribe(int subscription) {
  connected_.erase(subscription);
  disconnected_.erase(subscription);
}

std::vector<ControllerEvent> InputService::connectedControllers() const {
  std::vector<ControllerEvent> out;
  for (const auto& [id, pad] : devices_.controllers)
    out.push_back({ControllerType::Joystick, id, pad.name});
  return out;
}

void InputService::NoteUnboundAction(std::string_view action) const {
  if (!log_ || !reportedUnbound_.emplace(action).second) return;
  log_->Write(LogLevel::Warning, "input: no binding defines the action \"" + std::string(action) +
                                     "\"; it reads idle unless the console drives it");
}

void InputService::Notify(const std::map<int, ControllerHandler>& handlers,
                          const ControllerEvent& e) const {
  const auto copy = handlers;  // a handler may subscribe or unsubscribe
  for (const auto& [id, h] : copy) h(e);
}

void InputService::ScriptSetButton(std::string_view action, bool down) {
  if (down) {
    if (devices_.scriptedHeld.emplace(action).second) devices_.scriptedPressed.emplace(action);
  } else if (auto it = devices_.scriptedHeld.find(action); it != devices_.scriptedHeld.end()) {
    devices_.scriptedHeld.erase(it);
    // A scripted press let go before any frame saw it never happened ("hold X 0").
    if (auto p = devices_.scriptedPressed.find(action); p != devices_.scriptedPressed.end())
      devices_.scriptedPressed.erase(p);
  }
}

void InputService::ScriptSetAxis(std::string_view action, float value) {
  auto it = devices_.scriptedAxes.find(action);
  if (value == 0) {
    if (it != devices_.scriptedAxes.end()) devices_.scriptedAxes.erase(it);
  } else if (it != devices_.scriptedAxes.end()) {
    it->second = value;
  } else {
    devices_.scriptedAxes.emplace(std::string(action), value);
  }
}

void InputService::AddTouchControl(TouchControl& control) {
  if (std::find(touchControls_.begin(), touchControls_.end(), &control) == touchControls_.end())
    touchControls_.push_back(&control);
}

void InputService::RemoveTouchControl(TouchControl& control) {
  std::erase(touchControls_, &control);
}

void InputService::SetKey(int scancode, bool down) {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return;
  const auto i = static_cast<std::size_t>(scancode);
  if (recorder_ && devices_.keys.test(i) != down) recorder_->Key(scancode, down);
  if (down && !devices_.keys.test(i)) devices_.keysPressed.set(i);
  devices_.keys.set(i, down);
}

bool InputService::SetKey(std::string_view name, bool down) {
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return false;
  SetKey(code, down);
  return true;
}

void InputService::SetMouseButton(int button, bool down) {
  if (button <= 0 || button >= static_cast<int>(devices_.mouseButtons.size())) return;
  const auto i = static_cast<std::size_t>(button);
  if (recorder_ && devices_.mouseButtons.test(i) != down) recorder_->MouseButton(button, down);
  if (down && !devices_.mouseButtons.test(i)) devices_.mouseButtonsPressed.set(i);
  devices_.mouseButtons.set(i, down);
}

void InputService::AddMouseMotion(Vec2 pixels) {
  if (recorder_) recorder_->MouseMotion(pixels);
  devices_.mouseMotion[static_cast<std::size_t>(MouseAxis::X)] += pixels.x;
  devices_.mouseMotion[static_cast<std::size_t>(MouseAxis::Y)] += pixels.y;
}

void InputService::AddMouseWheel(float steps) {
  if (recorder_) recorder_->MouseWheel(steps);
  devices_.mouseMotion[static_cast<std::size_t>(MouseAxis::Wheel)] += steps;
}

void InputService::ConnectController(int id, const std::string& name) {
  if (recorder_) recorder_->Connected(id, name);
  RaiseConnected({ControllerType::Joystick, id, name});
}

void InputService::RumbleController(int id, float strength, float seconds) {
  lastRumble_ = {id, std::clamp(strength, 0.0f, 1.0f), std::max(seconds, 0.0f),
                 lastRumble_.count + 1};
}

void InputService::DisconnectController(int id) {
  if (recorder_) recorder_->Disconnected(id);
  auto it = devices_.controllers.find(id);
  RaiseDisconnected(
      {ControllerType::Joystick, id, it == devices_.controllers.end() ? "" : it->second.name});
}

void InputService::RaiseConnected(const ControllerEvent& e) {
  if (e.controllerType == ControllerType::Joystick) {
    devices_.controllers[e.controllerId].name = e.name;
    bool held = false;
    for (const auto& [pid, p] : players_)
      held = held || p->HasController(e.controllerType, e.controllerId);
    if (!held && bindings_.autoAssignControllers)
      Player(0).AddController(e.controllerType, e.controllerId, false);
  }
  Notify(connected_, e);
}

void InputService::RaiseDisconnected(const ControllerEvent& e) {
  if (e.controllerType == ControllerType::Joystick) {
    devices_.controllers.erase(e.controllerId);
    for (auto& [pid, p] : players_) p->RemoveController(e.controllerType, e.controllerId);
  }
  Notify(disconnected_, e);
}

void InputService::SetControllerButton(int id, int button, bool down) {
  auto it = devices_.controllers.find(id);
  if (it == devices_.controllers.end() || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
  const auto i = static_cast<std::size_t>(button);
  if (recorder_ && it->second.buttons.test(i) != down)
    recorder_->ControllerButton(id, button, down);
  if (down && !it->second.buttons.test(i)) it->second.buttonsPressed.set(i);
  it->second.buttons.set(i, down);
}

void InputService::SetControllerAxis(int id, int axis, float value) {
  auto it = devices_.controllers.find(id);
  if (it == devices_.controllers.end() || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  it->second.axes[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
  if (recorder_)
    recorder_->ControllerAxis(id, axis, it->second.axes[static_cast<std::size_t>(axis)]);
}

void InputService::TouchDown(int finger, Vec2 position) {
  std::erase_if(devices_.touches, [finger](const TouchPoint& t) { return t.finger == finger; });
  if (recorder_) recorder_->Touch("down", finger, position);
  devices_.touches.push_back({finger, position});
}

void InputService::TouchMove(int finger, Vec2 position) {
  if (recorder_) recorder_->Touch("move", finger, position);
  for (auto& t : devices_.touches)
    if (t.finger == finger) t.position = position;
}

void InputService::TouchUp(int finger) {
  if (recorder_) recorder_->Touch("up", finger, {});
  std::erase_if(devices_.touches, [finger](const TouchPoint& t) { return t.finger == finger; });
}

void InputService::ReleaseKeysAndButtons() {
  if (recorder_) {
    for (std::size_t i = 0; i < devices_.keys.size(); ++i)
      if (devices_.keys.test(i)) recorder_->Key(static_cast<int>(i), false);
    for (std::size_t i = 0; i < devices_.mouseButtons.size(); ++i)
      if (devices_.mouseButtons.test(i)) recorder_->MouseButton(static_cast<int>(i), false);
    for (const auto& [id, pad] : devices_.controllers)
      for (std::size_t i = 0; i < pad.buttons.size(); ++i)
        if (pad.buttons.test(i)) recorder_->ControllerButton(id, static_cast<int>(i), false);
  }
  devices_.keys.reset();
  devices_.mouseButtons.reset();
  for (auto& [id, pad] : devices_.controllers) pad.buttons.reset();
}

void InputService::TakeControllerFromOthers(ControllerType type, int id, const InputPlayer& keep) {
  for (auto& [pid, p] : players_)
    if (p.get() != &keep) p->RemoveController(type, id);
}

}  // namespace hadal
