/*
 * Counts a timer down each frame and, when it runs out, draws the next delay and a new light
 * intensity, then plays the optional sound.
 */
#include "game/sub/FlickerLightScript.h"

#include "game/common/ComfortShare.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FlickerLightScript);

void FlickerLightScript::Declare(Declaration<FlickerLightScript>& d) {
  d.field("FlickerTime", &FlickerLightScript::FlickerTime)
      .field("FlickerRange", &FlickerLightScript::FlickerRange)
      .field("FlickerTimer", &FlickerLightScript::FlickerTimer)
      .field("MyLight", &FlickerLightScript::MyLight)
      .field("VaryTime", &FlickerLightScript::VaryTime)
      .field("PlaySound", &FlickerLightScript::PlaySound)
      .field("aud", &FlickerLightScript::aud);
}

void FlickerLightScript::OnFirstFrame() {
  MyLight = object().GetComponent<Light>();
  aud = object().GetComponent<AudioSource>();
}

void FlickerLightScript::OnFrame() {
  FlickerTimer -= world().time().deltaTime();
  if (FlickerTimer > 0) return;
  Random* random = services().random;
  // Without a random service every draw gives its upper bound: a steady light at FlickerRange.y
  // and the full FlickerTime between changes.
  auto draw = [random](float lo, float hi) { return random ? random->Range(lo, hi) : hi; };
  // Any overrun is dropped, so one frame makes at most one change.
  FlickerTimer = VaryTime ? draw(0, FlickerTime) : FlickerTime;
  // Calmed, the light wavers just under its brightest instead of dropping to its darkest.
  const float low =
      FlickerRange.y - (FlickerRange.y - FlickerRange.x) * ComfortShare(kComfortFlickerShare);
  // With a range of 1 to 5, a share of 1 draws from 1 to 5, a share of 0.25 from 4 to 5.
  if (MyLight) MyLight->intensity = draw(low, FlickerRange.y);
  if (PlaySound && aud) aud->Play();
}

}  // namespace hadal
