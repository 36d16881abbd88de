#include "game/player/PlayerEventScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/core/SaveLoadManagerScript.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(PlayerEventScript);

void PlayerEventScript::OnCreate() {
  _initialFadeIn =
      FindComponentIncludingInactive<FadeInCanvasGroup>(world(), ObjectName::FirstFade);
}

// A load requested for this scene runs after every first frame and overrides these.
void PlayerEventScript::OnFirstFrame() {
  FirstPauseDelay = 1;
  MyData.DoingFirstPause = true;
  MyData.DidRadioChatter = false;
}

// At the end of the frame, so that a load applied during this frame's steps is already seen.
void PlayerEventScript::OnEndOfFrame() {
  if (SaveLoadManagerScript::waitingForLoad) return;
  if (!MyData.DidRadioChatter) {
    if (RadioChatter) RadioChatter->Play();
    MyData.DidRadioChatter = true;
    SetMobileControlsActive(false);
  }
  if (!MyData.DidFirstMusic) {
    if (FirstMusic) FirstMusic->Play();
    MyData.DidFirstMusic = true;
  }
  const float dt = world().time().deltaTime();
  if (MyData.DoingFirstPause && Meter) Meter->IncreaseLerp(dt * DepthIndicatorSpeed);
  // The countdown also runs after the pause (and in a continued game), which is what shows the
  // hint again on every frame until both panels have been opened.
  FirstPauseDelay -= dt * FirstPauseSpeed;
  if (FirstPauseDelay <= 0) {
    FirstPauseDelay = 0;
    MyData.DoingFirstPause = false;
    if (Tutorial) Tutorial->alpha = 1;
    SetMobileControlsActive(true);
  }
  if (MyData.PressedMap && MyData.PressedBriefing && Tutorial) Tutorial->alpha = 0;
}

// A continued game that had already heard the first music skips the opening screen's pause.
void PlayerEventScript::LoadData(const std::any& dataIn) {
  MyData = std::any_cast<const EventData&>(dataIn);
  if (MyData.DidFirstMusic && _initialFadeIn && _initialFadeIn->InitialPause > 0)
    _initialFadeIn->InitialPause = 0;
}

void PlayerEventScript::SetMobileControlsActive(bool active) {
  if (!mobileControls_ || mobileControls_->destroyed())
    mobileControls_ = world().FindIncludingInactive(ObjectName::MainControlsMobile);
  if (SceneObject* controls = mobileControls_.get()) controls->SetActive(active);
}

}  // namespace hadal
