// Makes the light on its object flicker: at every change a random intensity within FlickerRange,
// after FlickerTime seconds (or a random time up to it), with an optional click.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class AudioSource;
class Light;

class FlickerLightScript : public Component {
  HADAL_COMPONENT(FlickerLightScript)
 public:
  float FlickerTime = 0;
  Vec2 FlickerRange{};  // lowest (x) and highest (y) intensity
  bool VaryTime = false;
  bool PlaySound = true;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<FlickerLightScript>& d);

 private:
  float FlickerTimer = 0;  // starts at 0, so the first change comes on the first frame
  Ref<Light> MyLight;
  Ref<AudioSource> aud;
};

}  // namespace hadal
