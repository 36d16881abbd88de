// The external camera's cabin buttons: the shutter, and the pan buttons that turn the camera by
// RotateDir times the computer's step.
#pragma once

#include "game/common/ImportantObjectClass.h"

namespace hadal {

class AudioSource;
class MainComputerController;

class CameraButtonScript : public ImportantObjectClass {
  HADAL_COMPONENT(CameraButtonScript)
 public:
  bool TakePictureButton = false;
  Vec3 RotateDir{};
  Ref<MainComputerController> Comp;
  Ref<AudioSource> ButtonSound;

  void DoInteraction() override;

  static void Declare(Declaration<CameraButtonScript>& d);
};

}  // namespace hadal
