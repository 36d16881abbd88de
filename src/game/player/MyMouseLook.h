// The player's view: pitch on the camera, yaw on the body, driven by the look axes; shakes the
// view while RumbleAmount is above 0 and takes the look settings from "PERSIST".
#pragma once

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace hadal {

class MyMouseLook : public Component {
  HADAL_COMPONENT(MyMouseLook)
 public:
  // Shake amplitude in degrees per physics step; other parts start a shake by setting it.
  float RumbleAmount = 0;

  static void Declare(Declaration<MyMouseLook>& d) {
    d.field("RumbleAmount", &MyMouseLook::RumbleAmount);
  }
};

}  // namespace hadal
