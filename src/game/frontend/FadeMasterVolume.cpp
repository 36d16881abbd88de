/*
 * Ramps the listener volume in two routines, started by the loading screen's events or by name.
 * OnEnable subscribes and may also take up an owed restore; OnDisable drops both subscriptions.
 */
#include "game/frontend/FadeMasterVolume.h"

#include "game/frontend/LoadingScreenText.h"
#include "platform/Audio.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FadeMasterVolume);

void FadeMasterVolume::OnEnable() {
  // Zero marks a missing subscription, so enabling twice cannot subscribe twice.
  if (muteSub_ == 0)
    muteSub_ = LoadingScreenText::OnLoadingScreenEnabled.Subscribe([this] { MuteMasterVolume(); });
  if (resetSub_ == 0)
    resetSub_ =
        LoadingScreenText::OnLoadingScreenDisabled.Subscribe([this] { ResetMasterVolume(); });
  if (restoreOwed && LoadingScreenText::shownScreens == 0) ResetMasterVolume();
}

void FadeMasterVolume::OnDisable() {
  LoadingScreenText::OnLoadingScreenEnabled.Unsubscribe(muteSub_);
  LoadingScreenText::OnLoadingScreenDisabled.Unsubscribe(resetSub_);
  muteSub_ = resetSub_ = 0;
}

float FadeMasterVolume::Volume() const {
  const IAudio* audio = services().audio;
  return audio ? audio->listenerVolume() : 1.0f;
}

void FadeMasterVolume::SetVolume(float v) const {
  if (IAudio* audio = services().audio) audio->SetListenerVolume(v);
}

// This component runs no routine but these two, so stopping all stops the other way.
void FadeMasterVolume::MuteMasterVolume() {
  StopAllRoutines();
  StartRoutine(Mute());
}

void FadeMasterVolume::ResetMasterVolume() {
  StopAllRoutines();
  StartRoutine(Reset());
}

Routine FadeMasterVolume::Mute() {
  _initialMasterVolume = Volume();
  // Set before the first wait, so a mute cut short still leaves its restore owed.
  restoreOwed = true;
  while (Volume() > TURNED_DOWN_VOLUME) {
    // From 1.0 down to 0.1 at 0.2 per second takes about 4.5 seconds.
    SetVolume(Volume() - world().time().unscaledDeltaTime() * MUTE_SPEED);
    co_await NextFrame();
  }
}

Routine FadeMasterVolume::Reset() {
  while (Volume() < _initialMasterVolume) {
    SetVolume(Volume() + world().time().unscaledDeltaTime() * MUTE_SPEED);
    co_await NextFrame();
  }
  // Reached only when the climb is complete; a restore stopped midway stays owed.
  restoreOwed = false;
}

}  // namespace hadal
