// Keeps the sound device's HRTF on the player's headphones option: "on" asks for it, so a knock
// is heard from its side and from ahead or behind; "off" refuses it, for speakers; "auto" leaves
// it to the device. It rides on the storage mount, so it applies the option the mount read at
// boot and then each time the options page applies a change; the device restarts its mixing
// only when the choice differs from the last.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class HeadphonesOption : public Component {
  HADAL_COMPONENT(HeadphonesOption)
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Declare(Declaration<HeadphonesOption>& d) {
    d.operation("Apply", &HeadphonesOption::Apply);
  }

  // Passes the option in force on to the sound device.
  void Apply();

 private:
  int changedSub_ = 0;
};

}  // namespace hadal
