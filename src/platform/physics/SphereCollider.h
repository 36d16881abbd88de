// A sphere around `center`; the object's largest scale factor scales the radius.
#pragma once

#include "platform/physics/Collider.h"

namespace hadal {

class SphereCollider : public Collider {
  HADAL_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  ColliderKind kind() const override { return ColliderKind::Sphere; }
  static void Declare(Declaration<SphereCollider>& d) {
    d.base<Collider>().field("radius", &SphereCollider::radius);
  }
};

}  // namespace hadal
