// Plays one sound the first time the sub passes.
#pragma once

#include "game/core/SaveRecords.h"
#include "game/events/OneShotTrigger.h"

namespace hadal {

class AudioSource;

// The base class reads and sets DidSound in the record, so a loaded true keeps the sound from
// playing again.
class SoundTriggerScript
    : public OneShotTrigger<records::SoundTriggerScript::SoundTriggerData,
                            &records::SoundTriggerScript::SoundTriggerData::DidSound> {
  HADAL_COMPONENT(SoundTriggerScript)
 public:
  using SoundTriggerData = records::SoundTriggerScript::SoundTriggerData;

  // Not looked up by name; if empty, the trigger is spent in silence.
  Ref<AudioSource> MySound;

  static void Declare(Declaration<SoundTriggerScript>& d);

 protected:
  void DoAction() override;
};

}  // namespace hadal
