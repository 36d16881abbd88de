// Bursts one of the cabin's steam vents.
#pragma once

#include "game/core/SaveRecords.h"
#include "game/events/OneShotTrigger.h"

namespace hadal {

class SteamEffectManager;

// The base template takes the save record type and a pointer to its DidSteam member; this class
// adds the vent number, the manager that works the vents and the action to run.
class SteamTriggerScript
    : public OneShotTrigger<records::SteamTriggerScript::SteamTriggerData,
                            &records::SteamTriggerScript::SteamTriggerData::DidSteam> {
  HADAL_COMPONENT(SteamTriggerScript)
 public:
  using SteamTriggerData = records::SteamTriggerScript::SteamTriggerData;

  Ref<SteamEffectManager> Manager;
  int MySteam = 0;  // vent number

  static void Declare(Declaration<SteamTriggerScript>& d);

 protected:
  void DoAction() override;
};

}  // namespace hadal
