// Sets a cabin fire spreading the first time the sub passes.
#pragma once

#include "game/core/SaveRecords.h"
#include "game/events/OneShotTrigger.h"

namespace hadal {

class FireManagerScript;

class FireTriggerScript
    : public OneShotTrigger<records::FireTriggerScript::FireTriggerData,
                            &records::FireTriggerScript::FireTriggerData::DidFire> {
  HADAL_COMPONENT(FireTriggerScript)
 public:
  using FireTriggerData = records::FireTriggerScript::FireTriggerData;

  Ref<FireManagerScript> Manager;

  static void Declare(Declaration<FireTriggerScript>& d);

 protected:
  void DoAction() override;
};

}  // namespace hadal
