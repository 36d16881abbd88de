/*
 * Subtracts kTurn from the target's Euler angles each frame, so a target yaw of 120 gives 30 here;
 * without a target the rotation is left untouched.
 */
#include "game/sub/MirrorRotation.h"

#include "platform/render/Camera.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MirrorRotation);

void MirrorRotation::OnFirstFrame() {
  if (!MirrorMainCamera) return;
  if (Camera* main = Camera::Main(world())) MirrorThis = &main->object();
}

void MirrorRotation::OnFrame() {
  if (MirrorThis) transform().setLocalEulerAngles(MirrorThis->transform().eulerAngles() - kTurn);
}

}  // namespace hadal
