// One cabin fire: a row of spots that ignite one after another, each growing from nothing to
// full before the next one starts, and one crackle for the whole fire whose loudness is the
// mean intensity of its spots. A fire trigger starts the spreading; putting any one spot out
// completely stops it for good (FireScript::Extinguish). Nothing of a fire is saved.
#pragma once

#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

class AudioSource;
class FireScript;

class FireManagerScript : public Component {
  HADAL_COMPONENT(FireManagerScript)
 public:
  std::vector<Ref<FireScript>> Fires;  // in the order they ignite
  bool GrowFire = false;
  float GrowFireSpeed = 0;    // growth per second of the spot that is growing
  float ExtinguishSpeed = 0;  // intensity one spray step takes off a spot
  Ref<AudioSource> FireSound;
  // Captions: the crackle starts behind the player's back, so its meaning is said in words
  // when the first spot catches, and again once every spot is out.
  std::string IgniteCaption;
  std::string OutCaption;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<FireManagerScript>& d);

 private:
  float Intensity = 0;  // of the spot growing now
  int CurrentIndex = 0;
  bool burning_ = false;  // some spot has flames since the fire caught, or since it was last out
};

}  // namespace hadal
