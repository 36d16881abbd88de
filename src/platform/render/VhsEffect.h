// Camera image effect of an old video tape: grain, scan lines, colour bleeding sideways and a
// slow rolling band. Disabling the component draws the camera without it.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class VhsEffect : public Component {
  HADAL_COMPONENT(VhsEffect)
 public:
  float noise = 0.08f;      // grain strength, 0..1
  float scanlines = 0.25f;  // darkening of every other line, 0..1
  float bleed = 0.0015f;    // sideways colour offset, fraction of the width
  float roll = 0.15f;       // strength of the rolling band

  static void Declare(Declaration<VhsEffect>& d);
};

}  // namespace hadal
