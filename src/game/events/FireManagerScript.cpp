#include "game/events/FireManagerScript.h"

#include "game/common/CaptionScript.h"
#include "game/events/FireScript.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FireManagerScript);

void FireManagerScript::Declare(Declaration<FireManagerScript>& d) {
  d.field("Fires", &FireManagerScript::Fires)
      .field("Intensity", &FireManagerScript::Intensity)
      .field("GrowFire", &FireManagerScript::GrowFire)
      .field("GrowFireSpeed", &FireManagerScript::GrowFireSpeed)
      .field("CurrentIndex", &FireManagerScript::CurrentIndex)
      .field("ExtinguishSpeed", &FireManagerScript::ExtinguishSpeed)
      .field("FireSound", &FireManagerScript::FireSound)
      .field("IgniteCaption", &FireManagerScript::IgniteCaption)
      .field("OutCaption", &FireManagerScript::OutCaption);
}

void FireManagerScript::OnFirstFrame() {
  Intensity = 0;
}

// A spot that has finished keeps the last value it was given, just under 1; the next one
// starts at 0 in the frame of the switch. Past the last spot the count runs on unseen.
void FireManagerScript::OnFrame() {
  if (!GrowFire) return;
  Intensity += world().time().deltaTime() * GrowFireSpeed;
  if (Intensity >= 1) {
    Intensity = 0;
    ++CurrentIndex;
  }
  if (CurrentIndex >= 0 && static_cast<std::size_t>(CurrentIndex) < Fires.size())
    if (FireScript* spot = Fires[static_cast<std::size_t>(CurrentIndex)].get())
      spot->MyIntensity = Intensity;
}

void FireManagerScript::OnPhysicsStep() {
  if (Fires.empty()) return;
  float sum = 0;
  bool flames = false;
  for (const auto& spot : Fires)
    if (spot) {
      sum += spot->MyIntensity;
      flames = flames || spot->MyIntensity > 0;
    }
  if (FireSound) FireSound->volume = sum / static_cast<float>(Fires.size());
  if (flames != burning_)
    ShowCaption(world(), flames ? IgniteCaption : OutCaption, flames ? 4.0f : 3.0f);
  burning_ = flames;
}

}  // namespace hadal
