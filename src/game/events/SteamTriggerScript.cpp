/*
 * Forwards the trigger's one action to the steam manager, handing it the vent number MySteam, and
 * does nothing while no Manager is assigned.
 */
#include "game/events/SteamTriggerScript.h"

#include "game/events/SteamEffectManager.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SteamTriggerScript);

void SteamTriggerScript::Declare(Declaration<SteamTriggerScript>& d) {
  d.field("MyData", &SteamTriggerScript::MyData)
      .field("Manager", &SteamTriggerScript::Manager)
      .field("MySteam", &SteamTriggerScript::MySteam);
}

void SteamTriggerScript::DoAction() {
  if (Manager) Manager->ActivateSteam(MySteam);
}

}  // namespace hadal
