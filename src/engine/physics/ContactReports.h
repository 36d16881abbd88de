// Turns Bullet's contact manifolds into the component reports of one physics step: trigger
// entered (new overlaps) and stayed (every overlap, new ones too), and collision (new solid
// contacts). Pairs are remembered by the colliders' registration numbers, so a collider that
// leaves the service and comes back starts afresh, and reports go out in a stable order.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/BulletScene.h"

namespace hadal {

class World;

class ContactReports {
 public:
  void Deliver(World& world, BulletScene& scene);

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;  // lower id first
  struct Touch {
    Key key;
    btVector3 point{0, 0, 0};
    btVector3 normalTowardsFirst{0, 0, 0};
    float depth = 0;
  };
  static std::vector<Touch> Collect(BulletScene& scene);

  std::set<Key> previous_;
};

}  // namespace hadal
