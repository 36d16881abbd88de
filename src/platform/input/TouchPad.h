// The on-screen touch pad: reports where the finger is (touchPosition, the map cursor jumps
// there) and, for axis bindings, either how far the finger moved this frame (a look pad) or,
// with a stick radius, how far it is from where it came down, as a stick from -1 to 1.
#pragma once

#include "platform/input/TouchControl.h"

namespace hadal {

class TouchPad : public TouchControl {
  HADAL_COMPONENT(TouchPad)
 public:
  // 0: axes read the finger's motion in pixels this frame. Above 0: axes read the offset from
  // where the finger came down, divided by this radius (pixels) and kept within the unit circle.
  float stickRadius = 0;

  Vec2 AxisValue() const override;

  static void Declare(Declaration<TouchPad>& d) {
    d.base<TouchControl>().field("stickRadius", &TouchPad::stickRadius);
  }
};

}  // namespace hadal
