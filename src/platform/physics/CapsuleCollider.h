// A capsule around `center`: `height` is the whole length, both caps included, along the
// object's x, y or z axis (`direction` 0, 1 or 2). A height below twice the radius makes a
// sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace hadal {

class CapsuleCollider : public Collider {
  HADAL_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  ColliderKind kind() const override { return ColliderKind::Capsule; }
  static void Declare(Declaration<CapsuleCollider>& d) {
    d.base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace hadal
