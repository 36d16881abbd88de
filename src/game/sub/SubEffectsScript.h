// "SubEffects": scripted false echoes. It follows FakeSub's position (never its rotation, so its
// four box volumes stay on the world axes like the sensor rays) and switches one volume on for a
// while, so that the matching sensor reports an obstacle that is not there.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class BoxCollider;

class SubEffectsScript : public Component {
  HADAL_COMPONENT(SubEffectsScript)
 public:
  Ref<SceneObject> FakeSub;
  Ref<BoxCollider> ProxRight;
  Ref<BoxCollider> ProxLeft;
  Ref<BoxCollider> ProxUp;
  Ref<BoxCollider> ProxDown;

  void OnFrame() override;
  void OnPhysicsStep() override;
  // Switches on the volume of one sensor (0 up, 1 right, 2 down, 3 left) for `time` seconds; a
  // later call restarts the time for all of them.
  void SetProx(float time, int index);

  static void Declare(Declaration<SubEffectsScript>& d);

 private:
  void SetAllVolumes(bool enabled);
  BoxCollider* VolumeFor(int index) const;

  float MyProxTime = 0;
};

}  // namespace hadal
