#include "game/player/PlayerHealthScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/sub/SubController.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(PlayerHealthScript);

void PlayerHealthScript::Declare(Declaration<PlayerHealthScript>& d) {
  d.field("CurrentHealth", &PlayerHealthScript::CurrentHealth)
      .field("SubCont", &PlayerHealthScript::SubCont)
      .field("DamageGroup", &PlayerHealthScript::DamageGroup)
      .field("DamageSound", &PlayerHealthScript::DamageSound)
      .operation("TakeDamage", &PlayerHealthScript::TakeDamage);
}

void PlayerHealthScript::OnFirstFrame() {
  SubCont = FindComponentIncludingInactive<SubController>(world(), ObjectName::FakeSub);
}

void PlayerHealthScript::TakeDamage(float d) {
  if (SubCont && SubCont->Dead) return;
  if (MonsterModelTriggerScript::EndingUnderway(world())) return;
  CurrentHealth -= d;
  if (DamageGroup) DamageGroup->ResetThis();
  if (DamageSound) DamageSound->Play();
}

// Checked once per physics step, so two hits in one step both count and the death sequence
// starts once. Only the cabin's flames hurt the pilot, so this death is the fire's.
void PlayerHealthScript::OnPhysicsStep() {
  if (CurrentHealth <= 0 && SubCont && !SubCont->Dead) SubCont->DoDeathByFire();
}

}  // namespace hadal
