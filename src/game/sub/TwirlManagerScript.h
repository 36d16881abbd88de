// On "PlayerCamera": jitters the camera's swirl effect between 0 and TwirlAmount every physics
// step. The swirl points in the outside world write TwirlAmount from FakeSub's distance to them.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class ScreenSwirl;

class TwirlManagerScript : public Component {
  HADAL_COMPONENT(TwirlManagerScript)
 public:
  float TwirlAmount = 0;  // the strongest swirl angle, degrees

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<TwirlManagerScript>& d);

 private:
  Ref<ScreenSwirl> MyTwirl;
};

}  // namespace hadal
