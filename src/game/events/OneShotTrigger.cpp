#include "game/events/OneShotTrigger.h"

#include "game/common/GameNames.h"
#include "game/core/PositionedId.h"
#include "platform/physics/Collider.h"

namespace hadal {

// The save/load manager applies a stored record in its frame step, after every first frame, so
// a fired flag from a continue replaces this false.
void OneShotTriggerBase::OnFirstFrame() {
  SetFired(false);
  FindTargets();
}

void OneShotTriggerBase::OnTriggerEntered(Collider& other) {
  if (other.object().tag() != TagName::FakeSub || Fired()) return;
  if (FlagFirst()) SetFired(true);
  DoAction();
  SetFired(true);
}

std::string OneShotTriggerBase::MyID() const {
  return PositionedId(object());
}

}  // namespace hadal
