// The Bullet shape of one collider, built from its fields and its object's scale, together
// with the arrays a triangle mesh or a heightfield points into. The physics service keeps one
// per collider and rebuilds it when the fields or the scale change.
#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/TerrainCollider.h"

namespace hadal {

class ColliderShape {
 public:
  // Throws std::invalid_argument when the collider's data cannot make a shape.
  ColliderShape(const Collider& collider, Vec3 scale);
  ~ColliderShape();
  ColliderShape(const ColliderShape&) = delete;
  ColliderShape& operator=(const ColliderShape&) = delete;

  btCollisionShape& shape() const { return *shape_; }
  // Boxes, spheres and capsules: what a dynamic body can be made of.
  bool convex() const;
  // Whether the collider's fields and scale are still those this shape was built from.
  bool Matches(const Collider& collider, Vec3 scale) const;
  // Where the shape's own origin sits in the object's frame, before the object's rotation.
  Vec3 localOrigin() const { return localOrigin_; }

  // Bullet's ray test on capsules is iterative and off by up to a millimetre; this gives the
  // exact entry of a ray (in the shape's own frame, from + t (to - from), t in [0, 1]) and the
  // normal there. Empty for other shapes or when the ray misses.
  struct RayEntry {
    float fraction;
    btVector3 normal;
  };
  std::optional<RayEntry> ExactRayEntry(const btVector3& from, const btVector3& to) const;

  // The parameters a shape was built from; two equal keys build the same shape.
  struct Key {
    ColliderKind kind{};
    Vec3 scale{}, size{}, center{};
    float radius = 0, height = 0;
    int direction = 0, resolution = 0, revision = 0;
    std::size_t count = 0, indexCount = 0;
    std::string mesh;
    TerrainCollider::Source terrain;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static Key KeyOf(const Collider& collider, Vec3 scale);

 private:
  void BuildMesh(const Collider& collider, Vec3 scale);
  void BuildTerrain(const Collider& collider);

  Key key_;
  Vec3 localOrigin_{};
  // Capsule geometry for the exact ray entry: axis 0-2, half length of the straight part.
  int capsuleAxis_ = -1;
  float capsuleRadius_ = 0, capsuleHalf_ = 0;
  std::vector<btScalar> vertices_;
  std::vector<int> indices_;
  std::vector<float> heights_;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_;
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace hadal
