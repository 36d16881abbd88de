#include "game/events/RisingWaterScript.h"

#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(RisingWaterScript);

void RisingWaterScript::Declare(Declaration<RisingWaterScript>& d) {
  d.field("Goals", &RisingWaterScript::Goals)
      .field("CurrentGoal", &RisingWaterScript::CurrentGoal)
      .field("Move", &RisingWaterScript::Move)
      .field("MoveSpeed", &RisingWaterScript::MoveSpeed)
      .operation("TriggerWater", &RisingWaterScript::TriggerWater);
}

void RisingWaterScript::TriggerWater(int Goal) {
  CurrentGoal = Goal;
  Move = true;
}

// The water only rises: a goal at or below the surface is reached in the next frame, after
// one frame's rise, by snapping to it. A goal number outside Goals is a scene mistake; the
// water then stays where it is.
void RisingWaterScript::OnFrame() {
  if (!Move) return;
  if (CurrentGoal < 0 || static_cast<std::size_t>(CurrentGoal) >= Goals.size()) {
    Move = false;
    return;
  }
  Vec3 p = transform().position();
  p.y += MoveSpeed * world().time().deltaTime();
  const float goal = Goals[static_cast<std::size_t>(CurrentGoal)];
  if (p.y >= goal) {
    p.y = goal;
    Move = false;
  }
  transform().setPosition(p);
}

}  // namespace hadal
