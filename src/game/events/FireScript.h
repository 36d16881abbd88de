// One fire spot in the cabin. Its intensity, 0 (out) to just under 1 (full), is its size and
// the brightness of its light; the light goes off below 0.01. The extinguisher's spray calls
// Extinguish once per physics step on the spot it hits.
//
// The spot's flames and smoke (Effects) burn at a rate that follows the intensity too, and stop
// once the light is off: particles do not shrink with the spot's scale.
#pragma once

#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

class FireManagerScript;
class Light;
class ParticleEmitter;

class FireScript : public Component {
  HADAL_COMPONENT(FireScript)
 public:
  static constexpr float kLightOffBelow = 0.01f;

  float MyIntensity = 0;
  Ref<Light> MyLight;
  Ref<FireManagerScript> Manager;
  std::vector<Ref<ParticleEmitter>> Effects;

  void SetIntensity(float i) { MyIntensity = i; }
  // One spray step; pushing the spot below 0 stops its whole fire from spreading.
  void Extinguish();

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<FireScript>& d);

 private:
  void ShowEffects(bool burning);

  float OGIntensity = 0;  // the light's brightness as the scene set it
  std::vector<float> EffectRates;
};

}  // namespace hadal
