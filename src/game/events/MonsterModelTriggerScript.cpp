#include "game/events/MonsterModelTriggerScript.h"

namespace hadal {
HADAL_REGISTER_COMPONENT(MonsterModelTriggerScript);
}  // namespace hadal
