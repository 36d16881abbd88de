// A swirl point in the outside world: the nearer FakeSub comes, the stronger the swirl of the
// player's view, from 0 at MaxRange to MaxTwirl at the point itself. It offers the amount to the
// camera's swirl manager every physics step, 0 when out of range; the strongest offer wins.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class TwirlManagerScript;

class TwirlTrigger : public Component {
  HADAL_COMPONENT(TwirlTrigger)
 public:
  float MaxRange = 0;
  float MaxTwirl = 0;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<TwirlTrigger>& d);

 private:
  Ref<SceneObject> plr;
  Ref<TwirlManagerScript> Manager;
};

}  // namespace hadal
