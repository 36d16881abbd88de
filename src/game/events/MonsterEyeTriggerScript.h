// Sends the creature's eye to wait outside the sub until the external camera catches it.
#pragma once

#include "game/core/SaveRecords.h"
#include "game/events/OneShotTrigger.h"

namespace hadal {

class SubController;

class MonsterEyeTriggerScript
    : public OneShotTrigger<records::MonsterEyeTriggerScript::EyeTriggerData,
                            &records::MonsterEyeTriggerScript::EyeTriggerData::DidEye> {
  HADAL_COMPONENT(MonsterEyeTriggerScript)
 public:
  using EyeTriggerData = records::MonsterEyeTriggerScript::EyeTriggerData;

  static void Declare(Declaration<MonsterEyeTriggerScript>& d);

 protected:
  void FindTargets() override;
  void DoAction() override;

 private:
  Ref<SubController> Cont;  // on "FakeSub"
};

}  // namespace hadal
