// Keeps the renderer's final gamma at the player's brightness: at start and whenever the
// options in force change. It rides on the storage mount, which lives for the whole run, so
// every scene (the menu, the intro, the dive) is drawn at the chosen brightness.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class FinalPictureGamma : public Component {
  HADAL_COMPONENT(FinalPictureGamma)
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Declare(Declaration<FinalPictureGamma>& d) { (void)d; }

 private:
  void Apply();
  int subscription_ = 0;
};

}  // namespace hadal
