/*
 * Looks up FakeSub and the camera's TwirlManagerScript once, on the first frame, then offers a
 * swirl strength based on distance each physics step.
 */
#include "game/sub/TwirlTrigger.h"

#include <algorithm>

#include "game/common/GameNames.h"
#include "game/sub/TwirlManagerScript.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TwirlTrigger);

void TwirlTrigger::Declare(Declaration<TwirlTrigger>& d) {
  d.field("plr", &TwirlTrigger::plr)
      .field("MaxRange", &TwirlTrigger::MaxRange)
      .field("MaxTwirl", &TwirlTrigger::MaxTwirl)
      .field("Manager", &TwirlTrigger::Manager);
}

void TwirlTrigger::OnFirstFrame() {
  plr = world().FindActive(ObjectName::FakeSub);
  if (SceneObject* camera = world().FindActive(ObjectName::PlayerCamera))
    Manager = camera->GetComponent<TwirlManagerScript>();
}

void TwirlTrigger::OnPhysicsStep() {
  if (!plr || !Manager) return;
  // With MaxRange 20 and MaxTwirl 50, a distance of 5 offers 15 * 50 / 20 = 37.5; a distance of 30
  // is clamped to 0.
  const float d = Distance(transform().position(), plr->transform().position());
  Manager->OfferTwirl(std::max(MaxRange - d, 0.0f) * MaxTwirl / MaxRange);
}

}  // namespace hadal
