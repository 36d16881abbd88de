// The sub's outline in the middle of the proximity dial, turned to the sub's heading. The four
// sensors look along the map's fixed directions, so the dial's top is always the map's up; the
// outline turning on it shows the pilot which way the bow points among the four readouts.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class HeadingDialScript : public Component {
  HADAL_COMPONENT(HeadingDialScript)
 public:
  Ref<SceneObject> FakeSub;

  void OnFrame() override;

  static void Declare(Declaration<HeadingDialScript>& d);
};

}  // namespace hadal
