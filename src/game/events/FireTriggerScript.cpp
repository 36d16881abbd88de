/*
 * Entering the trigger only raises GrowFire on the linked manager, whose own frame step then grows
 * the spots one by one.
 */
#include "game/events/FireTriggerScript.h"

#include "game/events/FireManagerScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FireTriggerScript);

void FireTriggerScript::Declare(Declaration<FireTriggerScript>& d) {
  d.field("MyData", &FireTriggerScript::MyData).field("Manager", &FireTriggerScript::Manager);
}

void FireTriggerScript::DoAction() {
  if (Manager) Manager->GrowFire = true;
}

}  // namespace hadal
