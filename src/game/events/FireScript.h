// One fire spot in the cabin. The extinguisher's spray calls Extinguish once per physics step
// on the spot it hits. Until the fire manager exists a spray step takes a fixed
// STUB_SPRAY_STEP off the intensity; with the manager it takes the manager's ExtinguishSpeed,
// and the intensity drives the flames' size and light.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class FireScript : public Component {
  HADAL_COMPONENT(FireScript)
 public:
  static constexpr float STUB_SPRAY_STEP = 0.01f;
  float MyIntensity = 0;

  void Extinguish();

  static void Declare(Declaration<FireScript>& d) {
    d.field("MyIntensity", &FireScript::MyIntensity)
        .operation("Extinguish", &FireScript::Extinguish);
  }
};

}  // namespace hadal
