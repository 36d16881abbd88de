// The ears: the audio service hears from this object's world position and facing, taken at
// the end of every frame (the game puts it on the player's camera, in the cabin). One per scene;
// with more than one, the last to report wins. `volume` is the program's master volume, the
// audio service's listener volume, which survives scene changes.
#pragma once

#include "platform/Audio.h"
#include "platform/SceneObject.h"

namespace hadal {

class AudioListener : public Component {
  HADAL_COMPONENT(AudioListener)
 public:
  void OnEnable() override { Report(); }
  void OnEndOfFrame() override { Report(); }

  static float volume(const AudioListener& l);
  static void setVolume(AudioListener& l, float v);

  static void Declare(Declaration<AudioListener>& d) {
    d.property<float>("volume", &AudioListener::volume, &AudioListener::setVolume);
  }

 private:
  void Report();
};

}  // namespace hadal
