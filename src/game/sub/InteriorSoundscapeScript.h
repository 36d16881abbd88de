// A cabin sound (creaks, knocks) replayed after random pauses; a pause is counted from the end
// of the last play.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class AudioSource;

class InteriorSoundscapeScript : public Component {
  HADAL_COMPONENT(InteriorSoundscapeScript)
 public:
  Vec2 MyTime{};  // shortest (x) and longest (y) pause in seconds

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<InteriorSoundscapeScript>& d);

 private:
  void SetGoal();
  void PlaySound();

  float MyTimer = 0;
  float MyGoal = 0;
  Ref<AudioSource> MyAud;
};

}  // namespace hadal
