// A box of `size` around `center`, scaled by the object's scale.
#pragma once

#include "platform/physics/Collider.h"

namespace hadal {

class BoxCollider : public Collider {
  HADAL_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};

  ColliderKind kind() const override { return ColliderKind::Box; }
  static void Declare(Declaration<BoxCollider>& d) {
    d.base<Collider>().field("size", &BoxCollider::size);
  }
};

}  // namespace hadal
