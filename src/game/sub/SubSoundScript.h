// One of the six motor and water sounds heard in the cabin: it maps a level from 0 (still) to 1
// (full speed) onto its looping source's pitch and volume. The sub writes the level every frame.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class AudioSource;

class SubSoundScript : public Component {
  HADAL_COMPONENT(SubSoundScript)
 public:
  Vec2 PitchRange{};
  Vec2 VolumeRange{};
  // Values outside 0..1 act as the nearest end.
  float CurrentIndex = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
  void SetIndex(float i) { CurrentIndex = i; }

  static void Declare(Declaration<SubSoundScript>& d);

 private:
  Ref<AudioSource> Aud;
};

}  // namespace hadal
