#include "game/sub/SubSoundScript.h"

#include "platform/audio/AudioSource.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SubSoundScript);

void SubSoundScript::Declare(Declaration<SubSoundScript>& d) {
  d.field("PitchRange", &SubSoundScript::PitchRange)
      .field("VolumeRange", &SubSoundScript::VolumeRange)
      .field("CurrentIndex", &SubSoundScript::CurrentIndex)
      .field("Aud", &SubSoundScript::Aud)
      .operation("SetIndex", &SubSoundScript::SetIndex);
}

void SubSoundScript::OnFirstFrame() {
  Aud = object().GetComponent<AudioSource>();
}

// The source is never started or stopped here: it loops from the start of the scene.
void SubSoundScript::OnFrame() {
  AudioSource* aud = Aud.get();
  if (!aud) return;
  const float c = Clamp01(CurrentIndex);
  aud->pitch = LerpF(PitchRange.x, PitchRange.y, c);
  aud->volume = LerpF(VolumeRange.x, VolumeRange.y, c);
}

}  // namespace hadal
