/*
 * Keeps "PERSIST" single: one already present, even inactive, ends the step; otherwise the
 * template's copy takes the looked-up name.
 */
#include "game/core/GameManagerScript.h"

#include "game/common/GameNames.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(GameManagerScript);

void GameManagerScript::OnCreate() {
  if (world().FindIncludingInactive(ObjectName::Persist)) return;
  SceneObject& copy = world().Instantiate(PersistTemplate);
  copy.setName(ObjectName::Persist);
}

}  // namespace hadal
