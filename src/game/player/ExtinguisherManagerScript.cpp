#include "game/player/ExtinguisherManagerScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/player/InteractScript.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ExtinguisherManagerScript);

void ExtinguisherManagerScript::Declare(Declaration<ExtinguisherManagerScript>& d) {
  d.base<ImportantObjectClass>()
      .field("Extinguisher", &ExtinguisherManagerScript::Extinguisher)
      .field("ExtinguisherState", &ExtinguisherManagerScript::ExtinguisherState)
      .field("GrabSound", &ExtinguisherManagerScript::GrabSound)
      .field("_interactScript", &ExtinguisherManagerScript::_interactScript);
}

void ExtinguisherManagerScript::OnFirstFrame() {
  _interactScript =
      FindComponentIncludingInactive<InteractScript>(world(), ObjectName::PlayerCamera);
}

void ExtinguisherManagerScript::OnPhysicsStep() {
  if (Extinguisher) Extinguisher->SetActive(ExtinguisherState);
}

// The hand is filled from the mount's old state: taking it from the wall (true) fills it,
// hanging it back (false) empties it.
void ExtinguisherManagerScript::DoInteraction() {
  const bool old = ExtinguisherState;
  ExtinguisherState = !ExtinguisherState;
  if (_interactScript) _interactScript->HasExtinguisher = old;
  if (GrabSound) GrabSound->Play();
}

}  // namespace hadal
