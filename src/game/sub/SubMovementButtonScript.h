// A steering button in the cabin. While the player holds "Use" on it, it feeds its thrust and
// turn into the sub every frame, shows its cap sunk and clicks once when the hold begins. The
// release is counted in physics steps, so it takes five steps whatever the frame rate, and at
// least one whole frame without a call, so that a button held every frame stays down however
// slow the frames are.
#pragma once

#include "game/common/ImportantObjectClass.h"

namespace hadal {

class AudioSource;
class SubController;

class SubMovementButtonScript : public ImportantObjectClass {
  HADAL_COMPONENT(SubMovementButtonScript)
 public:
  static constexpr int kReleaseSteps = 5;
  static constexpr float kCapTravel = 0.05f;

  float Direction = 0;
  Vec3 Rotate{};
  Ref<SubController> SubC;
  Ref<SceneObject> VisualButton;
  Ref<AudioSource> ButtonSound;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void DoConstantInteraction() override;

  static void Declare(Declaration<SubMovementButtonScript>& d);

 private:
  bool ButtonPressed = false;
  Vec3 startingPos{};
  int ButtonResetCount = 0;
  int lastHeldFrame_ = -2;  // the frame of the last call
};

}  // namespace hadal
