/*
 * Finds the OxIndicatorScript on the first frame and calls its DecreaseIndicator when
 * OneShotTriggerBase fires. If the gauge is missing the action does nothing, yet the trigger still
 * counts as spent.
 */
#include "game/events/OxygenTriggerScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/sub/OxIndicatorScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(OxygenTriggerScript);

void OxygenTriggerScript::Declare(Declaration<OxygenTriggerScript>& d) {
  d.field("MyData", &OxygenTriggerScript::MyData).field("Ox", &OxygenTriggerScript::Ox);
}

void OxygenTriggerScript::FindTargets() {
  Ox = FindComponentIncludingInactive<OxIndicatorScript>(world(), ObjectName::OxygenIndicator);
}

void OxygenTriggerScript::DoAction() {
  if (Ox) Ox->DecreaseIndicator();
}

}  // namespace hadal
