// A false echo: one proximity sensor reports an obstacle that is not there for a while, with a
// distant sound if one is set.
#pragma once

#include "game/core/SaveRecords.h"
#include "game/events/OneShotTrigger.h"

namespace hadal {

class RemoteSoundScript;
class SubEffectsScript;

class ProxTriggerScript
    : public OneShotTrigger<records::ProxTriggerScript::ProxTriggerData,
                            &records::ProxTriggerScript::ProxTriggerData::DidSound> {
  HADAL_COMPONENT(ProxTriggerScript)
 public:
  using ProxTriggerData = records::ProxTriggerScript::ProxTriggerData;

  int Sensor = 0;                // 0 up, 1 right, 2 down, 3 left
  float ProxTime = 0;            // seconds the echo lasts
  Ref<RemoteSoundScript> Sound;  // may be empty

  static void Declare(Declaration<ProxTriggerScript>& d);

 protected:
  void FindTargets() override;
  void DoAction() override;

 private:
  Ref<SubEffectsScript> SubE;  // on "SubEffects"
};

}  // namespace hadal
