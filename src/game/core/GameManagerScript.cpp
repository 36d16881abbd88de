#include "game/core/GameManagerScript.h"

#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(GameManagerScript);

void GameManagerScript::OnCreate() {
  if (world().FindIncludingInactive("PERSIST")) return;
  SceneObject& copy = world().Instantiate(PersistTemplate);
  copy.setName("PERSIST");
}

}  // namespace hadal
