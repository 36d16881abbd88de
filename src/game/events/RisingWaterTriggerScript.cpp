/*
 * Entering the trigger hands MyGoal to the water and sets it moving; the water's own frame step
 * does the rise.
 */
#include "game/events/RisingWaterTriggerScript.h"

#include "game/events/RisingWaterScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(RisingWaterTriggerScript);

void RisingWaterTriggerScript::Declare(Declaration<RisingWaterTriggerScript>& d) {
  d.field("MyData", &RisingWaterTriggerScript::MyData)
      .field("Rise", &RisingWaterTriggerScript::Rise)
      .field("MyGoal", &RisingWaterTriggerScript::MyGoal);
}

void RisingWaterTriggerScript::DoAction() {
  if (!Rise) return;
  // MyGoal is not checked here: the water's OnFrame drops an index outside its goals.
  Rise->CurrentGoal = MyGoal;
  Rise->Move = true;
}

}  // namespace hadal
