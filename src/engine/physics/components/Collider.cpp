/*
 * Registers a collider with the physics backend while it is enabled, and finds the body it belongs
 * to further up the object tree.
 */
#include "platform/physics/Collider.h"

#include "engine/core/WorldControl.h"
#include "platform/physics/Body.h"

namespace hadal {

// The nearest enabled body wins, beginning with the collider's own object; a disabled one is
// passed over.
Body* Collider::attachedBody() const {
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (Body* b = o->GetComponent<Body>(); b && b->enabled()) return b;
  return nullptr;
}

SceneObject& Collider::hitObject() const {
  Body* b = attachedBody();
  return b ? b->object() : object();
}

void Collider::OnEnable() {
  if (IPhysicsBackend* physics = WorldControl(world()).backends().physics) {
    physics->AddCollider(*this);
    registered_ = true;
  }
}

void Collider::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (IPhysicsBackend* physics = WorldControl(world()).backends().physics)
    physics->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  OnDisable();
}

}  // namespace hadal
