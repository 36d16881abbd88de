// On "PlayerCamera": jitters the camera's swirl effect between 0 and TwirlAmount every physics
// step. Every swirl point in the outside world offers a strength from FakeSub's distance to it
// each physics step; the first offer of a step replaces TwirlAmount and the later ones can only
// raise it, so a far point offering 0 never wipes out the swirl of a near one.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class ScreenSwirl;

class TwirlManagerScript : public Component {
  HADAL_COMPONENT(TwirlManagerScript)
 public:
  float TwirlAmount = 0;  // the strongest swirl angle, degrees

  void OfferTwirl(float amount);

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<TwirlManagerScript>& d);

 private:
  Ref<ScreenSwirl> MyTwirl;
  int offerStep_ = -1;  // the physics step TwirlAmount was last offered in
};

}  // namespace hadal
