// Lets water into the cabin up to one of the water's goal heights.
#pragma once

#include "game/core/SaveRecords.h"
#include "game/events/OneShotTrigger.h"

namespace hadal {

class RisingWaterScript;

class RisingWaterTriggerScript
    : public OneShotTrigger<records::RisingWaterTriggerScript::RiseTriggerData,
                            &records::RisingWaterTriggerScript::RiseTriggerData::Did> {
  HADAL_COMPONENT(RisingWaterTriggerScript)
 public:
  using RiseTriggerData = records::RisingWaterTriggerScript::RiseTriggerData;

  Ref<RisingWaterScript> Rise;
  int MyGoal = 0;  // index into the water's goal heights

  static void Declare(Declaration<RisingWaterTriggerScript>& d);

 protected:
  void DoAction() override;
};

}  // namespace hadal
