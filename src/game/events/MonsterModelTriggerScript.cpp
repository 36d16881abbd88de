/*
 * Runs the ending as a chain of flags that OnFrame advances. DoActivate plus the right facing sets
 * DoingAttackDelay; its countdown leads to Activate, which sets the model's amactive; that lets
 * FinalWaitTime run down to ActivateFinalSequence, which swaps amactive for DoingFinalSequence.
 * The knocking begun by CallToPort is a side loop that any of the three later flags silences.
 */
#include "game/events/MonsterModelTriggerScript.h"

#include <cmath>

#include "game/common/CaptionScript.h"
#include "game/common/ControllerRumble.h"
#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/common/RelativeDirection.h"
#include "game/events/MonsterModelScript.h"
#include "game/player/MyMouseLook.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MonsterModelTriggerScript);

// The input pointer is exposed as a number: 0 once OnFirstFrame has found the player, -1 while
// there is none.
void MonsterModelTriggerScript::Declare(Declaration<MonsterModelTriggerScript>& d) {
  d.field("ModelScript", &MonsterModelTriggerScript::ModelScript)
      .field("DoActivate", &MonsterModelTriggerScript::DoActivate)
      .field("Player", &MonsterModelTriggerScript::Player)
      .field("Blocker", &MonsterModelTriggerScript::Blocker)
      .field("FinalWaitTime", &MonsterModelTriggerScript::FinalWaitTime)
      .field("FinalMusic", &MonsterModelTriggerScript::FinalMusic)
      .field("FinalUI", &MonsterModelTriggerScript::FinalUI)
      .field("Mixer", &MonsterModelTriggerScript::Mixer)
      .field("DoingFinalSequence", &MonsterModelTriggerScript::DoingFinalSequence)
      .field("AttackDelayTimer", &MonsterModelTriggerScript::AttackDelayTimer)
      .field("DoingAttackDelay", &MonsterModelTriggerScript::DoingAttackDelay)
      .field("BreachSound", &MonsterModelTriggerScript::BreachSound)
      .field("MonsterGaspSound", &MonsterModelTriggerScript::MonsterGaspSound)
      .field("BloodExplode", &MonsterModelTriggerScript::BloodExplode)
      .field("BloodSpray", &MonsterModelTriggerScript::BloodSpray)
      .field("Knock", &MonsterModelTriggerScript::Knock)
      .field("KnockEvery", &MonsterModelTriggerScript::KnockEvery)
      .field("KnockCaption", &MonsterModelTriggerScript::KnockCaption)
      .field("Mouse", &MonsterModelTriggerScript::Mouse)
      .property<int>("_player",
                     [](const MonsterModelTriggerScript& s) { return s._player ? 0 : -1; })
      .property<int>("DEFAULT_MAP_CATEGORY_INDEX",
                     [](const MonsterModelTriggerScript&) { return DEFAULT_MAP_CATEGORY_INDEX; })
      .operation("Activate", &MonsterModelTriggerScript::Activate)
      .operation("ActivateFinalSequence", &MonsterModelTriggerScript::ActivateFinalSequence)
      .operation("CallToPort", &MonsterModelTriggerScript::CallToPort);
}

void MonsterModelTriggerScript::OnFirstFrame() {
  if (IInput* input = services().input) _player = &input->GetPlayer(0);
  Mouse = FindComponentIncludingInactive<MyMouseLook>(world(), ObjectName::PlayerCamera);
}

// Searches the given world on each call and keeps no reference between calls.
bool MonsterModelTriggerScript::EndingUnderway(const World& world) {
  const auto* ending = FindComponentIncludingInactive<MonsterModelTriggerScript>(
      world, ObjectName::MonsterModelTrigger);
  return ending && ending->EndingUnderway();
}

bool MonsterModelTriggerScript::CreatureActive() const {
  return ModelScript && ModelScript->amactive;
}

bool MonsterModelTriggerScript::FacingTheCreature() const {
  if (!Player) return false;
  const float yaw = Player->transform().eulerAngles().y;
  // Expects yaw as 0 to 360: a heading written as -90 would fail although it equals 270.
  return yaw > kFacingFrom && yaw < kFacingTo;
}

void MonsterModelTriggerScript::OnFrame() {
  const float dt = world().time().deltaTime();
  if (CreatureActive()) {
    FinalWaitTime -= dt;
    if (FinalWaitTime <= 0 && !DoingFinalSequence) ActivateFinalSequence();
  }
  // Latched before the knock check, so a knock due in the very frame the player turns is already
  // suppressed.
  if (DoActivate && FacingTheCreature()) DoingAttackDelay = true;
  if (knocking_ && !DoingAttackDelay && !CreatureActive() && !DoingFinalSequence && Knock) {
    knockTimer_ -= dt;
    if (knockTimer_ <= 0) {
      Knock->Play();
      ControllerRumble::Play(_player, ControllerRumble::kKnock);
      // Set afresh, not added to, so a long frame delays the next knock and does not cause a burst
      // of them.
      knockTimer_ = KnockEvery;
      // Works on a copy, so KnockCaption keeps its placeholder and the next knock can name a new
      // direction. The 7 below is the length of "{where}".
      std::string caption = KnockCaption;
      if (const std::size_t at = caption.find("{where}"); at != std::string::npos && Player)
        caption.replace(at, 7, PortWallFrom(Player->transform().eulerAngles().y));
      ShowCaption(world(), caption, 3.5f);
    }
  }
  if (DoingAttackDelay) {
    AttackDelayTimer -= dt;
    if (AttackDelayTimer <= 0) Activate();  // the guard makes the later frames' calls idle
  }
}

void MonsterModelTriggerScript::OnPhysicsStep() {
  // Checked each physics step, so the blocker comes back if something hides it while the ending is
  // armed.
  if (DoActivate && Blocker && !Blocker->activeSelf()) Blocker->SetActive(true);
}

const char* MonsterModelTriggerScript::PortWallFrom(float yaw) {
  // The port wall faces the player at 270 (the middle of the facing that starts the ending).
  return DirectionFrom(yaw, 270.0f);
}

void MonsterModelTriggerScript::CallToPort() {
  // A repeated call must not restart the timer, or the first knock could be put off again and
  // again. With KnockEvery at 6 the first comes after 2 seconds.
  if (knocking_) return;
  knocking_ = true;
  knockTimer_ = KnockEvery / 3;
}

void MonsterModelTriggerScript::Activate() {
  // Both tests are needed: the final sequence clears amactive while DoingAttackDelay stays set, so
  // OnFrame still calls this and would start a second breach.
  if (CreatureActive() || DoingFinalSequence) return;
  if (_player) _player->SetCategoryEnabled(DEFAULT_MAP_CATEGORY_INDEX, false);
  if (ModelScript) ModelScript->amactive = true;
  if (BreachSound) BreachSound->Play();
  if (MonsterGaspSound) MonsterGaspSound->Play();
  if (BloodExplode) BloodExplode->Play();
  if (BloodSpray) BloodSpray->Play();
  if (Mouse) Mouse->RumbleAmount = kBreachRumble;
  ControllerRumble::Play(_player, ControllerRumble::kBreach);
}

void MonsterModelTriggerScript::ActivateFinalSequence() {
  DoingFinalSequence = true;
  if (ModelScript) ModelScript->amactive = false;
  if (FinalMusic) FinalMusic->Play();
  // Assigned as exactly 1, in one step: FinalCanvasScript compares its EndCanvas alpha with 1 for
  // equality before it shows a panel.
  if (FinalUI) FinalUI->alpha = 1;
  if (IAudioMixer* mixer = Mixer.Get(services())) {
    mixer->SetFloat(MixerName::EnvironmentVolume, kSilent);
    mixer->SetFloat(MixerName::MusicVolume, kSilent);
  }
}

}  // namespace hadal
