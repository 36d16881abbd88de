// The creature's break-in on "MonsterModelTrigger". For now only the flag the cabin reads:
// while the attack is building up, the map, the briefing and the terminal stay shut. The
// countdown and the break-in itself come with the creature's sequence.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class MonsterModelTriggerScript : public Component {
  HADAL_COMPONENT(MonsterModelTriggerScript)
 public:
  bool DoingAttackDelay = false;  // the countdown to the breach is running
  bool DoActivate = false;        // armed by the node manager near the last open node

  static void Declare(Declaration<MonsterModelTriggerScript>& d) {
    d.field("DoingAttackDelay", &MonsterModelTriggerScript::DoingAttackDelay)
        .field("DoActivate", &MonsterModelTriggerScript::DoActivate);
  }
};

}  // namespace hadal
