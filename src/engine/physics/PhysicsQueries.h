// Ray casts, sphere casts, convex sweeps and contact tests against the Bullet scene, each
// limited to the colliders a filter accepts. The physics service builds its queries and the
// character mover's motion from these.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/BulletScene.h"
#include "platform/physics/RaycastHit.h"

namespace hadal {

class PhysicsQueries {
 public:
  using Filter = std::function<bool(const ColliderRecord&)>;

  explicit PhysicsQueries(BulletScene& scene) : scene_(scene) {}

  // A hit strictly closer than maxDistance; direction need not be of unit length.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const Filter& filter) const;
  // Colliders the sphere overlaps where it starts are not hits.
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       const Filter& filter) const;

  struct SweepHit {
    float fraction = 1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    ColliderRecord* record = nullptr;
  };
  // The first hit of the shape moving from `from` to `to`. Contacts the shape slides away
  // from or along (normal along or square to the motion) are skipped when skipSeparating is
  // set.
  std::optional<SweepHit> Sweep(const btConvexShape& shape, const btTransform& from,
                                const btTransform& to, const Filter& filter,
                                bool skipSeparating) const;

  struct Contact {
    ColliderRecord* record = nullptr;
    btVector3 normal{0, 0, 0};  // from the other collider towards the probe
    float depth = 0;            // how far they overlap (positive)
  };
  // The deepest overlap of the probe with each collider the filter accepts.
  std::vector<Contact> Overlaps(btCollisionObject& probe, const Filter& filter) const;

 private:
  BulletScene& scene_;
};

}  // namespace hadal
