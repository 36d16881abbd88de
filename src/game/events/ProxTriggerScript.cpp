/*
 * Hands ProxTime and Sensor to the SubEffectsScript found on the first frame, then starts the
 * sound, when OneShotTriggerBase fires. The two targets are tested separately, so a missing one
 * does not hold back the other.
 */
#include "game/events/ProxTriggerScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/sub/RemoteSoundScript.h"
#include "game/sub/SubEffectsScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ProxTriggerScript);

void ProxTriggerScript::Declare(Declaration<ProxTriggerScript>& d) {
  d.field("MyData", &ProxTriggerScript::MyData)
      .field("Sensor", &ProxTriggerScript::Sensor)
      .field("ProxTime", &ProxTriggerScript::ProxTime)
      .field("SubE", &ProxTriggerScript::SubE)
      .field("Sound", &ProxTriggerScript::Sound);
}

void ProxTriggerScript::FindTargets() {
  SubE = FindComponentIncludingInactive<SubEffectsScript>(world(), ObjectName::SubEffects);
}

void ProxTriggerScript::DoAction() {
  if (SubE) SubE->SetProx(ProxTime, Sensor);
  if (Sound) Sound->TriggerSound();
}

}  // namespace hadal
