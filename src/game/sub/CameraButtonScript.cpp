#include "game/sub/CameraButtonScript.h"

#include "game/common/GameNames.h"
#include "game/sub/MainComputerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(CameraButtonScript);

void CameraButtonScript::Declare(Declaration<CameraButtonScript>& d) {
  d.base<ImportantObjectClass>()
      .field("TakePictureButton", &CameraButtonScript::TakePictureButton)
      .field("RotateDir", &CameraButtonScript::RotateDir)
      .field("Comp", &CameraButtonScript::Comp)
      .field("ButtonSound", &CameraButtonScript::ButtonSound);
}

// The shutter clicks on every press, also while a picture is still developing; the pan buttons
// are silent. A pan button with an Animator of its own dips on every press ("DoPush"), so the
// hand feels it go in; the shutter's dip belongs to the computer, which plays it only when a
// picture starts.
void CameraButtonScript::DoInteraction() {
  if (!Comp) return;
  if (TakePictureButton) {
    Comp->TakePicture();
    if (ButtonSound) ButtonSound->Play();
  } else {
    Comp->RotateCam(RotateDir * Comp->RotationAmount);
    if (auto* push = object().GetComponent<Animator>()) push->SetTrigger(ClipName::Push);
  }
}

}  // namespace hadal
