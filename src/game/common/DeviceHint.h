// A hint that names buttons, in the words of the device the player last worked: `KeysText`
// for the keyboard and mouse, `PadText` for a game controller, `TouchText` for the touch
// screen. An empty text falls back to the keyboard's. It sits beside the TextElement it
// writes, so a player who picks up the pad halfway reads the pad's buttons from then on.
//
// A text names an action's binding in braces, so the hint follows the controls page and the
// labels of the controller in hand: "{Use}" is the action's first binding on the device in use
// ("E", or "A" / "CROSS" on a controller), "{Use*}" every one ("LEFT MOUSE or E"), "{MovementY+}"
// and "{MovementY-}" the keys of one half of an axis, and "{UISubmit@pad}" / "{Esc@keys}" a
// given device's whatever is in use. "{LookX}" on a controller names its stick.
#pragma once

#include <string>

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class DeviceHint : public Component {
  HADAL_COMPONENT(DeviceHint)
 public:
  std::string KeysText;
  std::string PadText;
  std::string TouchText;

  const std::string& TextFor(ControllerType device) const;
  // `text` with every binding in braces named, for the family of `device`.
  static std::string Fill(const std::string& text, InputFamily family,
                          const IInputBindings* bindings);

  void OnCreate() override;
  void OnFrame() override;

  static void Declare(Declaration<DeviceHint>& d);

 private:
  const IInputPlayer* player_ = nullptr;
  const IInputBindings* bindings_ = nullptr;
  TextElement* text_ = nullptr;
  // What the text was last made from, so it is only rebuilt when that changes.
  ControllerType shownDevice_ = ControllerType::Keyboard;
  int shownRevision_ = -1;
};

}  // namespace hadal
