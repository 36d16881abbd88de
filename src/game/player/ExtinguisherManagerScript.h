// The fire extinguisher's wall mount, a usable object in the cabin. Using it takes the
// extinguisher into the player's hand or hangs it back.
#pragma once

#include "game/common/ImportantObjectClass.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

class InteractScript;

class ExtinguisherManagerScript : public ImportantObjectClass {
  HADAL_COMPONENT(ExtinguisherManagerScript)
 public:
  Ref<SceneObject> Extinguisher;   // the extinguisher hanging on the wall
  bool ExtinguisherState = false;  // it hangs on the wall
  Ref<AudioSource> GrabSound;      // taking it and putting it back

  void DoInteraction() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<ExtinguisherManagerScript>& d);

 private:
  Ref<InteractScript> _interactScript;
};

}  // namespace hadal
