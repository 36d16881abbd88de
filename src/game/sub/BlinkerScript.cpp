/*
 * Runs a lamp that flips between two materials on its own timer. OnFrame advances the timer, flips
 * through UpdateBlinkState when MyDelay is reached, then lets ShowState force an idle lamp dark
 * and set the material.
 */
#include "game/sub/BlinkerScript.h"

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(BlinkerScript);

void BlinkerScript::Declare(Declaration<BlinkerScript>& d) {
  d.field("MyDelay", &BlinkerScript::MyDelay)
      .field("SpeedTimer", &BlinkerScript::SpeedTimer)
      .field("OnMat", &BlinkerScript::OnMat)
      .field("OffMat", &BlinkerScript::OffMat)
      .field("BlinkState", &BlinkerScript::BlinkState)
      .field("DoingBlink", &BlinkerScript::DoingBlink)
      .field("Rend", &BlinkerScript::Rend)
      .field("BlinkSound", &BlinkerScript::BlinkSound)
      .operation("UpdateBlinkState", &BlinkerScript::UpdateBlinkState);
}

void BlinkerScript::OnFirstFrame() {
  Rend = object().GetComponent<MeshRenderer>();
}

void BlinkerScript::OnFrame() {
  SpeedTimer += world().time().deltaTime();
  if (SpeedTimer >= MyDelay) {
    UpdateBlinkState(!BlinkState);
    // Restarts from zero, dropping the overshoot: with MyDelay 0.5 and frames of 0.2 s, the flip
    // comes at 0.6 s.
    SpeedTimer = 0;
  }
  ShowState();
}

// A lamp that is not blinking stays dark, whatever its timer did.
void BlinkerScript::ShowState() {
  if (!DoingBlink) BlinkState = false;
  if (Rend) Rend->setMaterial(DoingBlink && BlinkState ? OnMat.get() : OffMat.get());
}

// DoingBlink is tested here because the timer also runs on an idle lamp, which would otherwise
// beep.
void BlinkerScript::UpdateBlinkState(bool b) {
  BlinkState = b;
  if (b && DoingBlink && BlinkSound) BlinkSound->Play();
}

}  // namespace hadal
