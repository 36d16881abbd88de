// A hint that names buttons, in the words of the device the player last worked: `KeysText`
// for the keyboard and mouse, `PadText` for a game controller, `TouchText` for the touch
// screen. An empty text falls back to the keyboard's. It sits beside the TextElement it
// writes, so a player who picks up the pad halfway reads the pad's buttons from then on.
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

  void OnCreate() override;
  void OnFrame() override;

  static void Declare(Declaration<DeviceHint>& d);

 private:
  const IInputPlayer* player_ = nullptr;
  TextElement* text_ = nullptr;
};

}  // namespace hadal
