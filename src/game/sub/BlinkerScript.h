// One proximity sensor's lamp. The sub's sensors tell it whether to blink and how long each
// state lasts; it toggles on its own timer and beeps every time it lights.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class AudioSource;
class Material;
class MeshRenderer;

class BlinkerScript : public Component {
  HADAL_COMPONENT(BlinkerScript)
 public:
  float MyDelay = 0;
  Ref<Material> OnMat;
  Ref<Material> OffMat;
  bool BlinkState = false;
  bool DoingBlink = false;
  Ref<AudioSource> BlinkSound;

  void OnFirstFrame() override;
  void OnFrame() override;
  // Lights or darkens the lamp; lighting a blinking lamp beeps.
  void UpdateBlinkState(bool b);

  static void Declare(Declaration<BlinkerScript>& d);

 private:
  void ShowState();

  float SpeedTimer = 0;
  Ref<MeshRenderer> Rend;
};

}  // namespace hadal
