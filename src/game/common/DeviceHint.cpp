/*
 * Looks up the player and the TextElement beside it once in OnCreate, then each frame writes the
 * text that fits the last used device.
 */
#include "game/common/DeviceHint.h"

#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(DeviceHint);

void DeviceHint::Declare(Declaration<DeviceHint>& d) {
  d.field("KeysText", &DeviceHint::KeysText)
      .field("PadText", &DeviceHint::PadText)
      .field("TouchText", &DeviceHint::TouchText);
}

const std::string& DeviceHint::TextFor(ControllerType device) const {
  // Each branch names a member, so the reference returned stays valid as long as the component
  // does.
  const std::string& own = device == ControllerType::Joystick ? PadText
                           : device == ControllerType::Custom ? TouchText
                                                              : KeysText;
  return own.empty() ? KeysText : own;
}

void DeviceHint::OnCreate() {
  if (IInput* input = services().input) player_ = &input->GetPlayer(0);
  text_ = object().GetComponent<TextElement>();
}

void DeviceHint::OnFrame() {
  if (!text_) return;
  // Without an input service the hint reads as for the keyboard.
  const std::string& want = TextFor(player_ ? player_->lastUsedDevice() : ControllerType::Keyboard);
  if (text_->text != want) text_->text = want;
}

}  // namespace hadal
