/*
 * Each frame sets a hint group's alpha from the angle between the eye's forward direction and the
 * line to the target.
 */
#include "game/player/GazeHintScript.h"

#include <cmath>

namespace hadal {

HADAL_REGISTER_COMPONENT(GazeHintScript);

void GazeHintScript::Declare(Declaration<GazeHintScript>& d) {
  d.field("Eye", &GazeHintScript::Eye)
      .field("Target", &GazeHintScript::Target)
      .field("Group", &GazeHintScript::Group)
      .field("ClearAngle", &GazeHintScript::ClearAngle)
      .field("GoneAngle", &GazeHintScript::GoneAngle);
}

void GazeHintScript::OnFrame() {
  UIGroup* group = Group.get();
  if (!group) return;
  SceneObject* eye = Eye.get();
  SceneObject* target = Target.get();
  if (!eye || !target) {
    group->alpha = 1;  // nothing to judge the gaze by: the hint simply stays
    return;
  }
  const Vec3 toTarget = target->transform().position() - eye->transform().position();
  // Eye and target at the same point give no direction to normalize.
  if (toTarget.sqrLength() <= 0) {
    group->alpha = 1;
    return;
  }
  const float cosine =
      Clamp(Dot(Normalized(toTarget), Normalized(eye->transform().forward())), -1.0f, 1.0f);
  const float degrees = std::acos(cosine) * 180.0f / 3.14159265f;
  const float span = GoneAngle - ClearAngle;
  // With 12 and 22 degrees, 17 gives 0.5. A span of zero or less would break the division, so it
  // becomes a hard switch.
  group->alpha = span <= 0 ? (degrees <= ClearAngle ? 1.0f : 0.0f)
                           : 1.0f - Clamp01((degrees - ClearAngle) / span);
}

}  // namespace hadal
