/*
 * Looks up the SubController on the first frame and raises its DoingEye flag when
 * OneShotTriggerBase runs the action. Nothing here lowers the flag again, and a missing controller
 * is skipped.
 */
#include "game/events/MonsterEyeTriggerScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/sub/SubController.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MonsterEyeTriggerScript);

void MonsterEyeTriggerScript::Declare(Declaration<MonsterEyeTriggerScript>& d) {
  d.field("MyData", &MonsterEyeTriggerScript::MyData).field("Cont", &MonsterEyeTriggerScript::Cont);
}

void MonsterEyeTriggerScript::FindTargets() {
  Cont = FindComponentIncludingInactive<SubController>(world(), ObjectName::FakeSub);
}

void MonsterEyeTriggerScript::DoAction() {
  if (Cont) Cont->DoingEye = true;
}

}  // namespace hadal
