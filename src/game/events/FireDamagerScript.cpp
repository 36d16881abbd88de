#include "game/events/FireDamagerScript.h"

#include <algorithm>

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/events/FireScript.h"
#include "game/player/PlayerHealthScript.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FireDamagerScript);

void FireDamagerScript::Declare(Declaration<FireDamagerScript>& d) {
  d.field("DamageTick", &FireDamagerScript::DamageTick)
      .field("DamageTimer", &FireDamagerScript::DamageTimer)
      .field("PHealth", &FireDamagerScript::PHealth)
      .field("MyDamage", &FireDamagerScript::MyDamage)
      .field("MyFire", &FireDamagerScript::MyFire);
}

// The start comes from the game's one seeded source, so a replay hits at the same moments.
void FireDamagerScript::OnFirstFrame() {
  PHealth = FindComponentIncludingInactive<PlayerHealthScript>(world(), ObjectName::Player);
  Random* random = services().random;
  DamageTimer = random ? random->Range(0, DamageTick) : DamageTick;
}

void FireDamagerScript::OnFrame() {
  DamageTimer = std::min(DamageTimer + world().time().deltaTime(), DamageTick);
}

// A body that stays in several of this volume's shapes is still one body: the timer, reset by
// the first hit, keeps a second one out of the same step.
void FireDamagerScript::OnTriggerStayed(Collider& other) {
  if (DamageTimer < DamageTick || !MyFire || MyFire->MyIntensity <= kHarmlessUpTo) return;
  if (other.object().tag() != TagName::Player) return;
  if (PHealth) PHealth->TakeDamage(MyDamage);
  DamageTimer = 0;
}

}  // namespace hadal
