/*
 * Each physics step turns one number, MyIntensity, into the spot's scale, its light's brightness
 * and its particle rates. The fire manager writes that number while the spot is growing, and
 * Extinguish lowers it. The first frame has to record the light's and emitters' own values
 * beforehand, because every later step overwrites them.
 */
#include "game/events/FireScript.h"

#include "game/events/FireManagerScript.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FireScript);

void FireScript::Declare(Declaration<FireScript>& d) {
  d.field("MyIntensity", &FireScript::MyIntensity)
      .field("MyLight", &FireScript::MyLight)
      .field("OGIntensity", &FireScript::OGIntensity)
      .field("Manager", &FireScript::Manager)
      .field("Effects", &FireScript::Effects)
      .operation("SetIntensity", &FireScript::SetIntensity)
      .operation("Extinguish", &FireScript::Extinguish);
}

void FireScript::OnFirstFrame() {
  if (MyLight) OGIntensity = MyLight->intensity;
  EffectRates.clear();
  // An empty slot still gets a rate, so that both lists keep the same indices.
  for (const auto& e : Effects) EffectRates.push_back(e ? e->rate : 0.0f);
}

void FireScript::OnPhysicsStep() {
  transform().setLocalScale({MyIntensity, MyIntensity, MyIntensity});
  bool lit = false;
  if (MyLight) {
    MyLight->intensity = MyIntensity * OGIntensity;
    // The limit applies to the light's brightness, not to MyIntensity: a light set to 2 stays on
    // down to an intensity of about 0.005.
    lit = MyLight->intensity >= kLightOffBelow;
    MyLight->setEnabled(lit);
  } else {
    lit = MyIntensity >= kLightOffBelow;
  }
  ShowEffects(lit);
}

void FireScript::ShowEffects(bool burning) {
  for (std::size_t i = 0; i < Effects.size() && i < EffectRates.size(); ++i) {
    ParticleEmitter* e = Effects[i].get();
    if (!e) continue;
    e->rate = EffectRates[i] * MyIntensity;
    if (burning && !e->isPlaying()) e->Play();
    if (!burning && e->isPlaying()) e->Stop();
  }
}

void FireScript::Extinguish() {
  if (!Manager) return;
  MyIntensity -= Manager->ExtinguishSpeed;
  // Reaching exactly 0 is not enough: from 0.5 with a step of 0.25, the third call goes below 0
  // and stops the spread.
  if (MyIntensity < 0) {
    MyIntensity = 0;
    Manager->GrowFire = false;
  }
}

}  // namespace hadal
