// The player's health, on the body "Player", where the fire damage finds it. Damage flashes a
// red overlay; at 0 or less the submarine's death sequence starts. Health has no maximum,
// does not recover and is not saved.
#pragma once

#include "game/common/FadeInCanvasGroup.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

class SubController;

class PlayerHealthScript : public Component {
  HADAL_COMPONENT(PlayerHealthScript)
 public:
  float CurrentHealth = 0;
  Ref<SubController> SubCont;
  Ref<FadeInCanvasGroup> DamageGroup;
  Ref<AudioSource> DamageSound;

  // Ignored once the submarine is dead or the ending is under way; damage of 0 still flashes
  // the overlay.
  void TakeDamage(float d);

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<PlayerHealthScript>& d);
};

}  // namespace hadal
