/*
 * Adds the body to the physics backend when enabled and removes it when disabled or destroyed;
 * registered_ keeps a second removal from doing anything.
 */
#include "platform/physics/Body.h"

#include "engine/core/WorldControl.h"

namespace hadal {

void Body::OnEnable() {
  if (IPhysicsBackend* physics = WorldControl(world()).backends().physics) {
    physics->AddBody(*this);
    registered_ = true;
  }
}

void Body::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (IPhysicsBackend* physics = WorldControl(world()).backends().physics)
    physics->RemoveBody(*this);
}

void Body::OnDestroy() {
  OnDisable();
}

}  // namespace hadal
