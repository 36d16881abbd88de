// A screen hint that belongs to one view: it shows while the player looks towards `Target` (the
// cabin's monitor, the middle of the console) and fades while the eye turns away, so a hint laid
// out for the seat's straight-ahead view never sits over the dial or the readouts that come
// into sight when the player looks down at the buttons. Full within `ClearAngle` degrees of the
// target's direction, gone past `GoneAngle`; the group's alpha multiplies the hint's own.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class GazeHintScript : public Component {
  HADAL_COMPONENT(GazeHintScript)
 public:
  Ref<SceneObject> Eye;
  Ref<SceneObject> Target;
  Ref<UIGroup> Group;
  float ClearAngle = 12;
  float GoneAngle = 22;

  void OnFrame() override;

  static void Declare(Declaration<GazeHintScript>& d);
};

}  // namespace hadal
