// A violent current: the sub is thrown to another place on the map. Height, heading and speed
// stay; the cabin never moves, so the player feels it only as a jolt of the view, a sound and
// readouts that jump.
#pragma once

#include "game/core/SaveRecords.h"
#include "game/events/OneShotTrigger.h"
#include "platform/Math.h"

namespace hadal {

class AudioSource;
class MyMouseLook;

class TeleportTriggerScript
    : public OneShotTrigger<records::TeleportTriggerScript::TeleportTriggerData,
                            &records::TeleportTriggerScript::TeleportTriggerData::Did> {
  HADAL_COMPONENT(TeleportTriggerScript)
 public:
  using TeleportTriggerData = records::TeleportTriggerScript::TeleportTriggerData;
  static constexpr float kRumble = 10;

  Vec2 TeleportCoors{};  // map x and y, that is world x and z
  Ref<AudioSource> TeleportSound;

  static void Declare(Declaration<TeleportTriggerScript>& d);

 protected:
  void FindTargets() override;
  void DoAction() override;
  bool FlagFirst() const override { return false; }

 private:
  Ref<SceneObject> FakeSub;
  Ref<MyMouseLook> Mouse;  // on "PlayerCamera"
};

}  // namespace hadal
