#include "platform/physics/Body.h"

#include "platform/Physics.h"
#include "platform/Services.h"

namespace hadal {

void Body::OnEnable() {
  if (IPhysics* physics = services().physics) {
    physics->AddBody(*this);
    registered_ = true;
  }
}

void Body::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (IPhysics* physics = services().physics) physics->RemoveBody(*this);
}

void Body::OnDestroy() {
  OnDisable();
}

}  // namespace hadal
