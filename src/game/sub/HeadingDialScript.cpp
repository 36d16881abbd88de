#include "game/sub/HeadingDialScript.h"

#include "platform/Transform.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(HeadingDialScript);

void HeadingDialScript::Declare(Declaration<HeadingDialScript>& d) {
  d.field("FakeSub", &HeadingDialScript::FakeSub);
}

void HeadingDialScript::OnFrame() {
  if (!FakeSub) return;
  // The dial faces the pilot, its top the map's up: a heading turns the outline clockwise as
  // seen from the seat, which is a negative turn about the dial's own axis.
  const float heading = FakeSub->transform().localEulerAngles().y;
  transform().setLocalEulerAngles({0, 0, -heading});
}

}  // namespace hadal
