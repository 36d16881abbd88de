/*
 * Three paths share this state: each physics step copies FakeSub's position, SetProx enables one
 * volume and sets MyProxTime, and each frame runs that timer down. Only the frame step switches
 * volumes off, all four together.
 */
#include "game/sub/SubEffectsScript.h"

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SubEffectsScript);

void SubEffectsScript::Declare(Declaration<SubEffectsScript>& d) {
  d.field("FakeSub", &SubEffectsScript::FakeSub)
      .field("ProxRight", &SubEffectsScript::ProxRight)
      .field("ProxLeft", &SubEffectsScript::ProxLeft)
      .field("ProxUp", &SubEffectsScript::ProxUp)
      .field("ProxDown", &SubEffectsScript::ProxDown)
      .field("MyProxTime", &SubEffectsScript::MyProxTime)
      .operation("SetProx", &SubEffectsScript::SetProx);
}

void SubEffectsScript::OnPhysicsStep() {
  if (FakeSub) transform().setPosition(FakeSub->transform().position());
}

void SubEffectsScript::OnFrame() {
  MyProxTime -= world().time().deltaTime();
  // Also holds while idle, so a volume enabled without SetProx goes off on the next frame.
  if (MyProxTime <= 0) {
    SetAllVolumes(false);
    MyProxTime = 0;
  }
}

// Volumes already on stay on: SetProx(5, 0), then SetProx(1, 1) three seconds later, ends both at
// about four seconds. An index outside 0..3 sets the timer but enables nothing.
void SubEffectsScript::SetProx(float time, int index) {
  MyProxTime = time;
  if (BoxCollider* volume = VolumeFor(index)) volume->setEnabled(true);
}

BoxCollider* SubEffectsScript::VolumeFor(int index) const {
  switch (index) {
    case 0:
      return ProxUp.get();
    case 1:
      return ProxRight.get();
    case 2:
      return ProxDown.get();
    case 3:
      return ProxLeft.get();
    default:
      return nullptr;
  }
}

void SubEffectsScript::SetAllVolumes(bool enabled) {
  for (int i = 0; i < 4; ++i)
    if (BoxCollider* volume = VolumeFor(i); volume && volume->enabled() != enabled)
      volume->setEnabled(enabled);
}

}  // namespace hadal
