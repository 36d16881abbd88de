/*
 * Holds the state of the keyboard, mouse, controllers and fingers and passes it to the players at
 * each Poll. Device calls change devices_ between polls and latch new presses; Poll then tracks
 * the touch controls, updates the players, notes what went down and ends the poll, in that order.
 * With a recorder set, the device calls report to it as well. The second half edits, saves and
 * queries the bindings for a controls page and names them for hints, and revision_ rises when
 * those names may have changed.
 */
#include "engine/input/InputService.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FileText.h"
#include "engine/input/BindingEditor.h"
#include "engine/input/InputRecorder.h"
#include "engine/services/WriteFileAtomically.h"
#include "platform/Log.h"
#include "platform/input/TouchControl.h"

namespace hadal {

namespace {

// The shipped file once more, for a reset to defaults (Load has already said if it is broken).
Bindings ShippedBindings(const std::string& path) {
  // A missing or broken file gives empty bindings here, so the constructor does not fail over its
  // defaults.
  try {
    return Bindings::Parse(ReadDataFile(path));
  } catch (const std::exception&) {
    return Bindings{};
  }
}

}  // namespace

// Load writes source_ while bindings_ is being built. Members are built in the order the class
// declares them, so source_ has to stay declared ahead of bindings_, or its own construction would
// wipe the path. An empty userDataDir leaves userPath_ empty, which makes Save refuse.
InputService::InputService(ILog* log, const std::string& assetDir, const std::string& userDataDir)
    : log_(log),
      bindings_(Bindings::Load(log, assetDir + "/input/bindings.json",
                               userDataDir.empty() ? "" : userDataDir + "/bindings.json",
                               &source_)),
      defaults_(ShippedBindings(assetDir + "/input/bindings.json")),
      userPath_(userDataDir.empty() ? "" : userDataDir + "/bindings.json") {}

InputService::InputService(Bindings bindings) : bindings_(std::move(bindings)) {
  // Copied from the member, as the parameter has been moved from by now. Whatever bindings were
  // passed in become what a reset returns to.
  defaults_ = bindings_;
}

InputPlayer& InputService::Player(int id) {
  // The lookup makes an empty slot for a new id, which is then filled. Players are not removed
  // later, so the returned reference lasts as long as the service.
  auto& p = players_[id];
  if (!p) p = std::make_unique<InputPlayer>(*this, id, bindings_);
  return *p;
}

void InputService::Poll() {
  TouchControlIndex touch;
  TrackTouchControls(touch);
  Player(0);  // player 0 always exists, so the console's device has someone to drive
  for (auto& [id, player] : players_) player->Update(devices_, touch);
  // Reads the press latches, so it has to run before EndPoll forgets them.
  NotePressed();
  devices_.EndPoll();
}

void InputService::TrackTouchControls(TouchControlIndex& index) {
  // Fingers already held stay with their controls; only the others can be taken.
  std::set<int> taken;
  for (const TouchControl* c : touchControls_)
    if (c->isTouched()) taken.insert(c->heldFinger());
  for (TouchControl* c : touchControls_) {
    c->Track(devices_.touches, screen_, taken);
    // A control without a name is still tracked but stays out of the index that the players get.
    if (!c->control.empty()) index.emplace(c->control, c);
  }
}

// Both kinds of subscription draw on one counter, so a number stands in just one of the two maps
// and Unsubscribe can erase it from both without asking which kind it was.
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
  // The insert succeeds once per name, which limits the warning to one. DeclareScriptOnlyAction
  // puts a name in the same set beforehand and so keeps it quiet.
  if (!log_ || !reportedUnbound_.emplace(action).second) return;
  log_->Write(LogLevel::Warning, "input: no binding defines the action \"" + std::string(action) +
                                     "\"; it reads idle unless the console drives it");
}

// Handlers run in order of subscription. One that is unsubscribed during the round is still called
// in it, and one added during the round waits for the next event.
void InputService::Notify(const std::map<int, ControllerHandler>& handlers,
                          const ControllerEvent& e) const {
  const auto copy = handlers;  // a handler may subscribe or unsubscribe
  for (const auto& [id, h] : copy) h(e);
}

void InputService::ScriptSetButton(std::string_view action, bool down) {
  if (down) {
    // Holding an action that is already held is not a new press: two downs in a row latch one.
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
  // Zero takes the entry out, so the map holds just the axes a script is driving. Setting 0.5,
  // then -1, then 0 adds, overwrites and erases.
  if (value == 0) {
    if (it != devices_.scriptedAxes.end()) devices_.scriptedAxes.erase(it);
  } else if (it != devices_.scriptedAxes.end()) {
    it->second = value;
  } else {
    devices_.scriptedAxes.emplace(std::string(action), value);
  }
}

void InputService::AddTouchControl(TouchControl& control) {
  // A control listed twice would be tracked twice in one poll.
  if (std::find(touchControls_.begin(), touchControls_.end(), &control) == touchControls_.end())
    touchControls_.push_back(&control);
}

void InputService::RemoveTouchControl(TouchControl& control) {
  // The list holds plain pointers, so a control must be removed before it is destroyed, or the
  // next Poll would follow a dangling one. Removing one that is not listed does nothing.
  std::erase(touchControls_, &control);
}

void InputService::SetKey(int scancode, bool down) {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return;
  const auto i = static_cast<std::size_t>(scancode);
  // Recording and latching both compare with the old state, so the key's own bit is set last. A
  // repeated down changes nothing and is neither written nor latched.
  if (recorder_ && devices_.keys.test(i) != down) recorder_->Key(scancode, down);
  // The latch outlasts the release, so a tap that goes down and up between two polls still counts
  // as pressed.
  if (down && !devices_.keys.test(i)) devices_.keysPressed.set(i);
  devices_.keys.set(i, down);
}

bool InputService::SetKey(std::string_view name, bool down) {
  // SDL wants a terminated string, which a string_view need not be, hence the copy.
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return false;
  SetKey(code, down);
  return true;
}

void InputService::SetMouseButton(int button, bool down) {
  // SDL counts mouse buttons from 1, so 0 is refused along with numbers past the end of the
  // bitset.
  if (button <= 0 || button >= static_cast<int>(devices_.mouseButtons.size())) return;
  const auto i = static_cast<std::size_t>(button);
  if (recorder_ && devices_.mouseButtons.test(i) != down) recorder_->MouseButton(button, down);
  if (down && !devices_.mouseButtons.test(i)) devices_.mouseButtonsPressed.set(i);
  devices_.mouseButtons.set(i, down);
}

void InputService::AddMouseMotion(Vec2 pixels) {
  if (recorder_) recorder_->MouseMotion(pixels);
  // Several events can arrive between polls, so they add up: 3 and then 4 pixels read as 7.
  devices_.mouseMotion[static_cast<std::size_t>(MouseAxis::X)] += pixels.x;
  devices_.mouseMotion[static_cast<std::size_t>(MouseAxis::Y)] += pixels.y;
}

void InputService::AddMouseWheel(float steps) {
  if (recorder_) recorder_->MouseWheel(steps);
  devices_.mouseMotion[static_cast<std::size_t>(MouseAxis::Wheel)] += steps;
}

void InputService::ConnectController(int id, const std::string& name, PadLabels labels) {
  // Recorded before the handlers run, so the connect line comes ahead of input they may cause.
  // Calling RaiseConnected directly records nothing.
  if (recorder_) recorder_->Connected(id, name);
  RaiseConnected({ControllerType::Joystick, id, name, labels});
}

void InputService::RumbleController(int id, float strength, float seconds) {
  // A strength of 1.5 is kept as 1 and a length of -2 as 0. The count tells two equal requests
  // apart.
  lastRumble_ = {id, std::clamp(strength, 0.0f, 1.0f), std::max(seconds, 0.0f),
                 lastRumble_.count + 1};
}

void InputService::DisconnectController(int id) {
  if (recorder_) recorder_->Disconnected(id);
  // The name has to be read here, because RaiseDisconnected erases the entry. An unknown id still
  // raises the event, with an empty name.
  auto it = devices_.controllers.find(id);
  RaiseDisconnected(
      {ControllerType::Joystick, id, it == devices_.controllers.end() ? "" : it->second.name});
}

void InputService::RaiseConnected(const ControllerEvent& e) {
  if (e.controllerType == ControllerType::Joystick) {
    // An id that is already connected keeps its button and axis state and just takes the new name
    // and labels.
    devices_.controllers[e.controllerId].name = e.name;
    devices_.controllers[e.controllerId].labels = e.labels;
    ++revision_;  // the hints may now name other buttons
    // A controller that some player already holds stays with that player. Handlers are notified
    // after this, so they find it listed and assigned.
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
    // With no last pad, padLabels falls back to a remaining controller, and the next pad press
    // counts as a change of pad.
    if (lastPad_ == e.controllerId) lastPad_ = -1;
    ++revision_;
  }
  Notify(disconnected_, e);
}

void InputService::SetControllerButton(int id, int button, bool down) {
  auto it = devices_.controllers.find(id);
  // Input for an unknown controller is dropped. The lookup uses find because indexing the map
  // would create the controller.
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
  // Clamped before recording, so the script holds the value the game uses: 1.2 is stored and
  // written as 1.
  it->second.axes[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
  if (recorder_)
    recorder_->ControllerAxis(id, axis, it->second.axes[static_cast<std::size_t>(axis)]);
}

void InputService::TouchDown(int finger, Vec2 position) {
  // Keeps a finger in the list at most once: a second down without an up replaces the old point
  // and moves it to the end.
  std::erase_if(devices_.touches, [finger](const TouchPoint& t) { return t.finger == finger; });
  if (recorder_) recorder_->Touch("down", finger, position);
  devices_.touches.push_back({finger, position});
}

void InputService::TouchMove(int finger, Vec2 position) {
  if (recorder_) recorder_->Touch("move", finger, position);
  // A finger that is not down matches nothing, so its move leaves the list as it was.
  for (auto& t : devices_.touches)
    if (t.finger == finger) t.position = position;
}

void InputService::TouchUp(int finger) {
  if (recorder_) recorder_->Touch("up", finger, {});
  std::erase_if(devices_.touches, [finger](const TouchPoint& t) { return t.finger == finger; });
}

void InputService::ReleaseKeysAndButtons() {
  // The releases are written first, because these loops read the very bits that are cleared below.
  // Axes, fingers, scripted holds and press latches are left as they are.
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
  // Players are told apart by address, so the one passed as keep is skipped and the others let go.
  for (auto& [pid, p] : players_)
    if (p.get() != &keep) p->RemoveController(type, id);
}

}  // namespace hadal

// ---- The controls page and the hints ----

namespace hadal {

namespace {

// Shared by NotePressed, Held and AnyHeld, so they agree on when a stick counts as pressed.
constexpr float kStickPressPoint = 0.5f;

}  // namespace

float InputService::StickDeflection(int stick) const {
  float most = 0;
  // Looked up rather than made through Player, as this method is const; without a player 0 the
  // deflection is 0.
  auto it = players_.find(0);
  for (const auto& [id, pad] : devices_.controllers) {
    if (it == players_.end() || !it->second->HasController(ControllerType::Joystick, id)) continue;
    // SDL numbers each stick's y axis right after its x axis, which x + 1 relies on. An x of 0.6
    // and a y of 0.8 give about 1, and the pad pushed furthest wins.
    const std::size_t x = stick == 1 ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_LEFTX;
    most = std::max(most, std::hypot(pad.axes[x], pad.axes[x + 1]));
  }
  return most;
}

void InputService::NotePressed() {
  // The list covers one poll. It is filled with keys, then mouse buttons, pad buttons and sticks,
  // and PressedNow returns the first match in that order.
  pressedAtPoll_.clear();
  for (std::size_t i = 0; i < devices_.keysPressed.size(); ++i)
    if (devices_.keysPressed.test(i))
      pressedAtPoll_.push_back({InputSource::Kind::Key, static_cast<int>(i)});
  for (std::size_t i = 0; i < devices_.mouseButtonsPressed.size(); ++i)
    if (devices_.mouseButtonsPressed.test(i))
      pressedAtPoll_.push_back({InputSource::Kind::MouseButton, static_cast<int>(i)});
  const InputPlayer& player = Player(0);
  for (const auto& [id, pad] : devices_.controllers) {
    if (!player.HasController(ControllerType::Joystick, id)) continue;
    if (pad.buttonsPressed.any() && lastPad_ != id) {
      lastPad_ = id;
      ++revision_;  // the hints follow the labels of the pad in hand
    }
    for (std::size_t i = 0; i < pad.buttonsPressed.size(); ++i)
      if (pad.buttonsPressed.test(i))
        pressedAtPoll_.push_back({InputSource::Kind::PadButton, static_cast<int>(i)});
  }
  // A stick has no latch, so a press is the step past the press point since the last poll: 0.3,
  // 0.6, 0.7, 0.2 over four polls gives one press, at 0.6.
  for (int stick = 0; stick < 2; ++stick) {
    const bool out = StickDeflection(stick) >= kStickPressPoint;
    if (out && !stickOut_[static_cast<std::size_t>(stick)])
      pressedAtPoll_.push_back({InputSource::Kind::PadStick, stick});
    stickOut_[static_cast<std::size_t>(stick)] = out;
  }
}

// Has to follow each edit of bindings_, or the players and whoever compares revision() would not
// hear of it.
void InputService::BindingsChanged() {
  ++revision_;
  for (auto& [id, p] : players_) p->BindingsChanged();
}

InputSource InputService::Bound(const RebindTarget& target, InputFamily family, int slot) const {
  return SlotSource(bindings_, target, family, slot);
}

RebindSwap InputService::Assign(const std::vector<RebindTarget>& rows, int row, int slot,
                                InputSource source) {
  const RebindSwap swap = AssignSlot(bindings_, rows, row, slot, source);
  BindingsChanged();
  return swap;
}

void InputService::Clear(const RebindTarget& target, InputFamily family, int slot) {
  ClearSlot(bindings_, target, family, slot);
  BindingsChanged();
}

void InputService::ResetToDefaults() {
  // A copy, so defaults_ stays whole for later resets. Like Assign and Clear, this changes memory
  // alone; the user's file changes at Save.
  bindings_ = defaults_;
  BindingsChanged();
}

bool InputService::Save(std::string& error) {
  if (userPath_.empty()) {
    error = "there is no user data folder to keep the bindings in";
    return false;
  }
  try {
    WriteFileAtomically(userPath_, WriteBindingsFile(bindings_), 0644);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // Reached just when the write succeeded; after a failure source_ still names the file used
  // before.
  source_ = userPath_;
  return true;
}

InputSource InputService::PressedNow(InputFamily family) const {
  // Filtering by family lets a caller wait for a controller press without a key press answering
  // for it.
  for (const InputSource& s : pressedAtPoll_)
    if (s.family() == family) return s;
  return {};
}

bool InputService::Held(InputSource source) const {
  // A negative code turns into a huge number here and so fails the size checks below.
  const auto code = static_cast<std::size_t>(source.code);
  switch (source.kind) {
    case InputSource::Kind::Key:
      return code < devices_.keys.size() && devices_.keys.test(code);
    case InputSource::Kind::MouseButton:
      return code < devices_.mouseButtons.size() && devices_.mouseButtons.test(code);
    case InputSource::Kind::PadButton:
      // Looks at every connected controller, while the stick case goes through StickDeflection and
      // sees just the pads player 0 holds.
      for (const auto& [id, pad] : devices_.controllers)
        if (code < pad.buttons.size() && pad.buttons.test(code)) return true;
      return false;
    case InputSource::Kind::PadStick:
      return StickDeflection(source.code) >= kStickPressPoint;
    case InputSource::Kind::None:
      return false;
  }
  return false;
}

bool InputService::AnyHeld() const {
  // Triggers, fingers and scripted holds do not count here.
  if (devices_.keys.any() || devices_.mouseButtons.any()) return true;
  for (const auto& [id, pad] : devices_.controllers)
    if (pad.buttons.any()) return true;
  return StickDeflection(0) >= kStickPressPoint || StickDeflection(1) >= kStickPressPoint;
}

PadLabels InputService::padLabels() const {
  // Prefers the pad player 0 last pressed a button on, then the connected one with the lowest id,
  // then letters when there is none.
  if (auto it = devices_.controllers.find(lastPad_); it != devices_.controllers.end())
    return it->second.labels;
  return devices_.controllers.empty() ? PadLabels::Letters
                                      : devices_.controllers.begin()->second.labels;
}

std::string InputService::Name(InputSource source) const {
  return SourceName(source, padLabels());
}

std::string InputService::BoundNames(std::string_view action, InputFamily family,
                                     float scale) const {
  const int a = bindings_.FindAction(action);
  if (a < 0) return "";
  // The dive's bindings; an action that only the menus or the intro bind names theirs.
  auto collect = [&](bool anyCategory) {
    std::vector<std::string> names;
    for (int i : bindings_.byAction[static_cast<std::size_t>(a)]) {
      const Binding& b = bindings_.bindings[static_cast<std::size_t>(i)];
      if (!anyCategory && b.category != kRebindCategory) continue;
      // A scale of 0 accepts both directions; otherwise the signs must agree, so -1 keeps a
      // binding scaled -0.5 and drops one scaled 1.
      if (scale != 0 && (b.scale < 0) != (scale < 0)) continue;
      InputSource s;
      if (family == InputFamily::KeysAndMouse && b.source == BindingSource::Key) {
        s = {InputSource::Kind::Key, b.code};
      } else if (family == InputFamily::KeysAndMouse && b.source == BindingSource::MouseButton) {
        s = {InputSource::Kind::MouseButton, b.code};
      } else if (family == InputFamily::Controller && b.source == BindingSource::ControllerButton) {
        s = {InputSource::Kind::PadButton, b.code};
      } else if (family == InputFamily::Controller && b.source == BindingSource::ControllerAxis &&
                 b.code <= SDL_CONTROLLER_AXIS_RIGHTY) {
        s = {InputSource::Kind::PadStick, b.code >= SDL_CONTROLLER_AXIS_RIGHTX ? 1 : 0};
      } else {
        continue;
      }
      std::string n = Name(s);
      // Both axes of one stick give the same name, which should show once.
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
    }
    return names;
  };
  // Decided over all of the action's bindings, whatever their family or scale. An action bound in
  // the dive by key alone therefore gives an empty text for the controller, even if a menu binding
  // has a button.
  bool inDive = false;
  for (int i : bindings_.byAction[static_cast<std::size_t>(a)])
    inDive = inDive || bindings_.bindings[static_cast<std::size_t>(i)].category == kRebindCategory;
  const std::vector<std::string> names = collect(!inDive);
  std::string out;
  // Two names, A and B, come out as "A / B"; no match leaves the text empty.
  for (const std::string& n : names) out += (out.empty() ? "" : " / ") + n;
  return out;
}

}  // namespace hadal
