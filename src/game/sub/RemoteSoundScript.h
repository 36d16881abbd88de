// A sound in the outside world, heard in the cabin. The listener sits in the static cabin, not
// at FakeSub, so an audible copy of the source is kept around "SubCenter": every physics step
// the copy goes where the source lies relative to FakeSub, measured from the cabin's centre.
// Outside sounds thus come from the right direction and distance as the sub moves and turns.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"

namespace hadal {

class AudioSource;

class RemoteSoundScript : public Component {
  HADAL_COMPONENT(RemoteSoundScript)
 public:
  float MaxRange = 0;
  float MinRange = 0;
  AudioClip MyClip;
  float MyVolume = 0;
  TemplateRef AudioTemplate;
  bool Loop = true;
  // What the sound means, captioned at each trigger (empty: none). Outside sounds are the
  // ones a player cannot place by eye, so they carry words.
  std::string Caption;
  float CaptionSeconds = 3;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  // Plays the copy from its start (a playing sound restarts).
  void TriggerSound();
  SceneObject* copy() const { return MyAud.get(); }

  static void Declare(Declaration<RemoteSoundScript>& d);

 private:
  AudioSource* CopySource() const;

  Ref<SceneObject> MyAud;
  Ref<SceneObject> SubCenter;
  Ref<SceneObject> FakeSub;
};

}  // namespace hadal
