// Camera image effect: swirls the rendered image about `center` (0..1 of the image) by `angle`
// degrees at the centre, falling off smoothly to nothing at `radius` (a fraction of the
// image's height). An angle of 0 leaves the image as it is.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class ScreenSwirl : public Component {
  HADAL_COMPONENT(ScreenSwirl)
 public:
  float angle = 0;
  float radius = 0.6f;
  Vec2 center{0.5f, 0.5f};

  static void Declare(Declaration<ScreenSwirl>& d);
};

}  // namespace hadal
