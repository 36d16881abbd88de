/*
 * Builds a button hint for the device in use. OnCreate looks up player 0, the bindings and the
 * TextElement; OnFrame then compares the device and the bindings' revision with those last shown,
 * and on a change picks a text with TextFor and has Fill replace its braces through NameBinding.
 * Without input the keyboard text is used and its bindings read UNBOUND.
 */
#include "game/common/DeviceHint.h"

#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(DeviceHint);

namespace {

// One "{...}" of a hint, named in `family` unless it gives its own.
std::string NameBinding(std::string wanted, InputFamily family, const IInputBindings* bindings) {
  // The device part is cut off first because the marks are read from the end: "UISubmit*@pad"
  // leaves "UISubmit*" for the controller.
  if (auto at = wanted.find('@'); at != std::string::npos) {
    family = wanted.substr(at + 1) == "pad" ? InputFamily::Controller : InputFamily::KeysAndMouse;
    wanted.resize(at);
  }
  bool every = false;
  float half = 0;
  // Marks may be combined in any order; if both + and - are given, the leftmost wins, as it is
  // read last.
  while (!wanted.empty() &&
         (wanted.back() == '*' || wanted.back() == '+' || wanted.back() == '-')) {
    if (wanted.back() == '*') every = true;
    if (wanted.back() == '+') half = 1;
    if (wanted.back() == '-') half = -1;
    wanted.pop_back();
  }
  const std::string names = bindings ? bindings->BoundNames(wanted, family, half) : "";
  if (names.empty()) return "UNBOUND";
  const std::string separator = " / ";
  // With a single name find gives npos, so substr returns it whole.
  if (!every) return names.substr(0, names.find(separator));
  std::string out;
  for (std::size_t from = 0;;) {
    const std::size_t to = names.find(separator, from);
    out += (out.empty() ? "" : " or ") + names.substr(from, to - from);
    if (to == std::string::npos) break;
    from = to + separator.size();
  }
  return out;
}

}  // namespace

void DeviceHint::Declare(Declaration<DeviceHint>& d) {
  d.field("KeysText", &DeviceHint::KeysText)
      .field("PadText", &DeviceHint::PadText)
      .field("TouchText", &DeviceHint::TouchText);
}

const std::string& DeviceHint::TextFor(ControllerType device) const {
  const std::string& own = device == ControllerType::Joystick ? PadText
                           : device == ControllerType::Custom ? TouchText
                                                              : KeysText;
  return own.empty() ? KeysText : own;
}

std::string DeviceHint::Fill(const std::string& text, InputFamily family,
                             const IInputBindings* bindings) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t open = text.find('{', from);
    const std::size_t close = open == std::string::npos ? open : text.find('}', open);
    // Reached with no brace left or with one that is never closed; either way the rest is copied
    // as it stands.
    if (close == std::string::npos) {
      out += text.substr(from);
      break;
    }
    out += text.substr(from, open - from);
    out += NameBinding(text.substr(open + 1, close - open - 1), family, bindings);
    from = close + 1;
  }
  return out;
}

void DeviceHint::OnCreate() {
  if (IInput* input = services().input) {
    player_ = &input->GetPlayer(0);
    bindings_ = input->inputBindings();
  }
  text_ = object().GetComponent<TextElement>();
}

void DeviceHint::OnFrame() {
  if (!text_) return;
  const ControllerType device = player_ ? player_->lastUsedDevice() : ControllerType::Keyboard;
  const int revision = bindings_ ? bindings_->revision() : 0;
  // Without bindings the revision is 0, which differs from the initial -1, so the first frame
  // still fills the text.
  if (device == shownDevice_ && revision == shownRevision_) return;
  shownDevice_ = device;
  shownRevision_ = revision;
  // Touch counts as keys and mouse here, so a plain brace in TouchText names a key.
  const InputFamily family =
      device == ControllerType::Joystick ? InputFamily::Controller : InputFamily::KeysAndMouse;
  std::string want = Fill(TextFor(device), family, bindings_);
  if (text_->text != want) text_->text = std::move(want);
}

}  // namespace hadal
