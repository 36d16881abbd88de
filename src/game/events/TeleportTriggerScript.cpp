/*
 * Moves the sub's x and z to the trigger's coordinates, then shakes the view and plays the sound;
 * a target that is absent is skipped without stopping the others.
 */
#include "game/events/TeleportTriggerScript.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/player/MyMouseLook.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TeleportTriggerScript);

void TeleportTriggerScript::Declare(Declaration<TeleportTriggerScript>& d) {
  d.field("MyData", &TeleportTriggerScript::MyData)
      .field("TeleportCoors", &TeleportTriggerScript::TeleportCoors)
      .field("FakeSub", &TeleportTriggerScript::FakeSub)
      .field("Mouse", &TeleportTriggerScript::Mouse)
      .field("TeleportSound", &TeleportTriggerScript::TeleportSound);
}

void TeleportTriggerScript::FindTargets() {
  FakeSub = world().FindActive(ObjectName::FakeSub);
  Mouse = FindComponentIncludingInactive<MyMouseLook>(world(), ObjectName::PlayerCamera);
}

void TeleportTriggerScript::DoAction() {
  if (FakeSub) {
    Transform& sub = FakeSub->transform();
    // The second coordinate goes to world z and the height is kept: coordinates (3, 7) with the
    // sub at height -20 give (3, -20, 7).
    sub.setPosition({TeleportCoors.x, sub.position().y, TeleportCoors.y});
  }
  if (Mouse) Mouse->RumbleAmount = kRumble;
  if (TeleportSound) TeleportSound->Play();
}

}  // namespace hadal
