/*
 * Turns a finger's drag into an axis value.
 */
#include "platform/input/TouchPad.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TouchPad);

Vec2 TouchPad::AxisValue() const {
  if (!isTouched()) return {};
  if (stickRadius <= 0) return touchDelta();
  // With a radius of 50, a drag of 30 pixels gives 0.6; one of 100 is cut to length 1.
  Vec2 v = (touchPosition() - startPosition()) * (1.0f / stickRadius);
  const float length = v.length();
  return length > 1 ? v * (1.0f / length) : v;
}

}  // namespace hadal
