// The flames of one fire spot as a damage volume: the player standing in them is hit at most
// once every DamageTick seconds, and only while the spot burns above 0.3. The first hit may
// come at once: the timer starts at a random point of its tick.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class FireScript;
class PlayerHealthScript;

class FireDamagerScript : public Component {
  HADAL_COMPONENT(FireDamagerScript)
 public:
  static constexpr float kHarmlessUpTo = 0.3f;

  float DamageTick = 0;
  float MyDamage = 0;
  Ref<FireScript> MyFire;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerStayed(Collider& other) override;

  static void Declare(Declaration<FireDamagerScript>& d);

 private:
  float DamageTimer = 0;            // since the last hit, never above DamageTick
  Ref<PlayerHealthScript> PHealth;  // on "Player"
};

}  // namespace hadal
