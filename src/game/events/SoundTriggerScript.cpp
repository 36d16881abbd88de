/*
 * Entering the trigger plays the linked sound; the base class sees to it that this happens once.
 */
#include "game/events/SoundTriggerScript.h"

#include "platform/audio/AudioSource.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SoundTriggerScript);

void SoundTriggerScript::Declare(Declaration<SoundTriggerScript>& d) {
  d.field("MyData", &SoundTriggerScript::MyData).field("MySound", &SoundTriggerScript::MySound);
}

void SoundTriggerScript::DoAction() {
  if (MySound) MySound->Play();
}

}  // namespace hadal
