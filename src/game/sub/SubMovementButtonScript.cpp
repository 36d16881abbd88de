#include "game/sub/SubMovementButtonScript.h"

#include "game/sub/SubController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SubMovementButtonScript);

void SubMovementButtonScript::Declare(Declaration<SubMovementButtonScript>& d) {
  d.base<ImportantObjectClass>()
      .field("Direction", &SubMovementButtonScript::Direction)
      .field("Rotate", &SubMovementButtonScript::Rotate)
      .field("SubC", &SubMovementButtonScript::SubC)
      .field("ButtonPressed", &SubMovementButtonScript::ButtonPressed)
      .field("VisualButton", &SubMovementButtonScript::VisualButton)
      .field("startingPos", &SubMovementButtonScript::startingPos)
      .field("ButtonResetCount", &SubMovementButtonScript::ButtonResetCount)
      .field("ButtonSound", &SubMovementButtonScript::ButtonSound);
}

void SubMovementButtonScript::OnFirstFrame() {
  if (VisualButton) startingPos = VisualButton->transform().localPosition();
}

void SubMovementButtonScript::DoConstantInteraction() {
  if (SubC) SubC->AddVelocity(Direction, Rotate);
  if (!ButtonPressed && ButtonSound) ButtonSound->Play();
  ButtonPressed = true;
  ButtonResetCount = 0;
  lastHeldFrame_ = world().time().frameCount();
}

// A slow frame runs several physics steps before the hand's next call: the steps alone would let
// go of a button held every frame. It also takes one whole frame gone by with no call.
void SubMovementButtonScript::OnPhysicsStep() {
  ++ButtonResetCount;
  if (ButtonResetCount >= kReleaseSteps) {
    ButtonResetCount = kReleaseSteps;
    if (world().time().frameCount() - lastHeldFrame_ >= 2) ButtonPressed = false;
  }
}

// The cap sinks along its parent's down axis while held and springs back at once.
void SubMovementButtonScript::OnFrame() {
  if (!VisualButton) return;
  const Vec3 offset = ButtonPressed ? Vec3{0, -kCapTravel, 0} : Vec3{};
  VisualButton->transform().setLocalPosition(startingPos + offset);
}

}  // namespace hadal
