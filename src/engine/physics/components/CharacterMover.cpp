/*
 * Moves a character through the physics backend, or without one shifts its position directly with
 * empty flags; an inactive mover stays put.
 */
#include "platform/physics/CharacterMover.h"

#include "engine/core/WorldControl.h"

namespace hadal {

MoveFlags CharacterMover::Move(Vec3 offset) {
  flags_ = {};
  if (!isActiveAndEnabled()) return flags_;
  if (IPhysicsBackend* physics = WorldControl(world()).backends().physics) {
    flags_ = physics->MoveCharacter(*this, offset);
  } else {
    transform().setPosition(transform().position() + offset);
  }
  return flags_;
}

}  // namespace hadal
