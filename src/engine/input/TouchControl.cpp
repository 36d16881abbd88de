/*
 * Lets a screen area claim one finger and follow it until it lifts. OnEnable registers the control
 * with the input backend, and Track then compares it with the current touches.
 */
#include "platform/input/TouchControl.h"

#include "engine/core/WorldControl.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TouchControl);

void TouchControl::OnEnable() {
  if (IInputBackend* input = WorldControl(world()).backends().input) {
    input->AddTouchControl(*this);
    registered_ = true;
  }
}

void TouchControl::OnDisable() {
  IInputBackend* input = WorldControl(world()).backends().input;
  if (registered_ && input) input->RemoveTouchControl(*this);
  registered_ = false;
  Release();
}

void TouchControl::Release() {
  finger_ = -1;
  delta_ = {};
}

bool TouchControl::Contains(Vec2 pixel, Vec2 screen) const {
  // Guards the divisions below against an empty screen.
  if (screen.x <= 0 || screen.y <= 0) return false;
  const float u = pixel.x / screen.x, v = pixel.y / screen.y;
  return u >= areaMin.x && u <= areaMax.x && v >= areaMin.y && v <= areaMax.y;
}

void TouchControl::Track(const std::vector<TouchPoint>& touches, Vec2 screen,
                         std::set<int>& taken) {
  if (isTouched()) {
    // A claimed finger is followed by id alone, so it may slide out of the area.
    for (const auto& t : touches)
      if (t.finger == finger_) {
        delta_ = t.position - position_;
        position_ = t.position;
        return;
      }
    Release();  // the finger lifted
    return;
  }
  delta_ = {};
  // taken is shared between controls, so that a finger claimed here is not claimed again by the
  // next one.
  for (const auto& t : touches)
    if (!taken.count(t.finger) && Contains(t.position, screen)) {
      finger_ = t.finger;
      position_ = start_ = t.position;
      taken.insert(finger_);
      return;
    }
}

}  // namespace hadal
