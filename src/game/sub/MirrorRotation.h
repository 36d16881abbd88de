// Copies the world orientation of one object (by default the scene's main camera) onto this one,
// turned 90 degrees about the vertical axis.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class MirrorRotation : public Component {
  HADAL_COMPONENT(MirrorRotation)
 public:
  static constexpr Vec3 kTurn{0, 90, 0};

  Ref<SceneObject> MirrorThis;
  bool MirrorMainCamera = false;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<MirrorRotation>& d) {
    d.field("MirrorThis", &MirrorRotation::MirrorThis)
        .field("MirrorMainCamera", &MirrorRotation::MirrorMainCamera);
  }
};

}  // namespace hadal
