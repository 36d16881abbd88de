/*
 * Forwards two button presses to the interaction component on the player's camera.
 */
#include "game/player/CarryDataForExiting.h"

#include "game/common/GameNames.h"
#include "game/player/InteractScript.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(CarryDataForExiting);

namespace {

InteractScript* Interaction(const World& world) {
  // The camera is looked up again on each press, so no reference is kept; if no active one is
  // found, the press does nothing.
  SceneObject* camera = world.FindActive(ObjectName::PlayerCamera);
  return camera ? camera->GetComponent<InteractScript>() : nullptr;
}

}  // namespace

void CarryDataForExiting::ExitPressed() {
  if (InteractScript* s = Interaction(world())) s->ExitPressed();
}

void CarryDataForExiting::CancelPressed() {
  if (InteractScript* s = Interaction(world())) s->CancelPressed();
}

}  // namespace hadal
