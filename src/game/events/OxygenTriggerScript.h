// Drops the oxygen gauge by one step. Its record really is called SteamTriggerData: the name
// is part of the progress file, so it stays.
#pragma once

#include "game/core/SaveRecords.h"
#include "game/events/OneShotTrigger.h"

namespace hadal {

class OxIndicatorScript;

class OxygenTriggerScript
    : public OneShotTrigger<records::OxygenTriggerScript::SteamTriggerData,
                            &records::OxygenTriggerScript::SteamTriggerData::Did> {
  HADAL_COMPONENT(OxygenTriggerScript)
 public:
  using SteamTriggerData = records::OxygenTriggerScript::SteamTriggerData;

  static void Declare(Declaration<OxygenTriggerScript>& d);

 protected:
  void FindTargets() override;
  void DoAction() override;

 private:
  Ref<OxIndicatorScript> Ox;  // on "OxygenIndicator"
};

}  // namespace hadal
