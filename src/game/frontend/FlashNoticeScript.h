// The word about flashing light before the first dive: on the intro of the first dive the
// player is told that the dive has flickering light, a swirling and a shaking view, and where
// to calm them. Shown once: the notice is remembered under its own preference key as soon as
// it has been shown.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class FlashNoticeScript : public Component {
  HADAL_COMPONENT(FlashNoticeScript)
 public:
  Ref<UIGroup> Group;

  void OnFirstFrame() override;

  static void Declare(Declaration<FlashNoticeScript>& d) {
    d.field("Group", &FlashNoticeScript::Group);
  }
};

}  // namespace hadal
