/*
 * Turns a collider's fields and a scale into a Bullet collision shape, and tells later whether
 * that shape still fits the collider. The constructor stores a key of the fields, then builds by
 * kind, with meshes and terrain going through their own builders. Matches compares a collider with
 * that key, so KeyOf, the constructor and Matches have to agree on which fields count. Capsule
 * sizes are kept as well for ExactRayEntry, which computes a ray's entry itself instead of asking
 * Bullet. Vertex, index and height buffers stay in the object because Bullet's shapes point into
 * them.
 */
#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace hadal {
namespace {

// Bullet misbehaves on shapes of no thickness; anything thinner is made this thick.
constexpr float kMinExtent = 1e-4f;
// The side, in cells, of the heightfield chunks whose height bounds rays are checked against.
constexpr int kHeightBoundsChunk = 4;

Vec3 Abs(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float Axis(Vec3 v, int a) {
  return a == 0 ? v.x : (a == 1 ? v.y : v.z);
}
// The modulo picks the two axes across `a`: for a = 1 and v = (2, 1, 3) it compares z and x and
// returns 3.
float LargestOtherAxis(Vec3 v, int a) {
  return std::max(Axis(v, (a + 1) % 3), Axis(v, (a + 2) % 3));
}

// `straight` is the length between the cap centres, without the caps, as Bullet's capsule
// constructors expect.
std::unique_ptr<btCollisionShape> MakeCapsule(int axis, float radius, float straight) {
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default:
      return std::make_unique<btCapsuleShape>(radius, straight);
  }
}

// The smallest t >= 0 at which from + t d enters the sphere, if it does.
std::optional<float> RaySphere(const btVector3& from, const btVector3& d, const btVector3& c,
                               float r) {
  const btVector3 m = from - c;
  // Solves a t^2 + 2 b t + k = 0. Since b is half the usual linear term, the factors 4 and 2 drop
  // out of the formula.
  const float a = d.dot(d), b = m.dot(d), k = m.dot(m) - r * r;
  if (a <= 0) return std::nullopt;
  const float disc = b * b - a * k;
  if (disc < 0) return std::nullopt;
  const float t = (-b - std::sqrt(disc)) / a;
  // Only the nearer root is looked at, so a ray that starts inside the sphere has a negative t and
  // counts as no entry.
  if (t < 0) return std::nullopt;
  return t;
}

}  // namespace

ColliderShape::Key ColliderShape::KeyOf(const Collider& c, Vec3 scale) {
  Key k;
  k.kind = c.kind();
  k.center = c.center;
  // Terrain is built without the scale, so its key holds ones and rescaling the object does not
  // make the shape look outdated.
  k.scale = c.kind() == ColliderKind::Terrain ? Vec3{1, 1, 1} : scale;
  switch (c.kind()) {
    case ColliderKind::Box:
      k.size = static_cast<const BoxCollider&>(c).size;
      break;
    case ColliderKind::Sphere:
      k.radius = static_cast<const SphereCollider&>(c).radius;
      break;
    case ColliderKind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      k.radius = cap.radius;
      k.height = cap.height;
      k.direction = cap.direction;
      break;
    }
    case ColliderKind::Character: {
      const auto& m = static_cast<const CharacterMover&>(c);
      k.radius = m.radius;
      k.height = m.height;
      break;
    }
    case ColliderKind::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      k.mesh = m.mesh;
      k.revision = m.revision();
      // The key holds counts, not the vertices themselves: an edit that keeps both counts must
      // change revision() or the mesh name to be noticed.
      k.count = m.vertices.size();
      k.indexCount = m.triangles.size();
      break;
    }
    case ColliderKind::Terrain:
      k.terrain = static_cast<const TerrainCollider&>(c).CurrentSource();
      break;
  }
  return k;
}

ColliderShape::ColliderShape(const Collider& c, Vec3 scale) : key_(KeyOf(c, scale)) {
  const Vec3 s = Abs(scale);
  // The signed scale is used here, so a mirrored object also mirrors the offset of its collider.
  // BuildTerrain replaces this value.
  localOrigin_ = Scale(c.center, scale);
  switch (c.kind()) {
    case ColliderKind::Box: {
      // Bullet takes half extents; the absolute value keeps them positive when a size is negative.
      const Vec3 half = Abs(Scale(static_cast<const BoxCollider&>(c).size, s)) * 0.5f;
      shape_ = std::make_unique<btBoxShape>(btVector3(std::max(half.x, kMinExtent),
                                                      std::max(half.y, kMinExtent),
                                                      std::max(half.z, kMinExtent)));
      break;
    }
    case ColliderKind::Sphere: {
      // A Bullet sphere has one radius, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
      // becomes 1.5.
      const float r =
          std::fabs(static_cast<const SphereCollider&>(c).radius) * std::max({s.x, s.y, s.z});
      shape_ = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
      break;
    }
    case ColliderKind::Capsule:
    case ColliderKind::Character: {
      int axis = 1;
      float radius = 0, height = 0;
      if (c.kind() == ColliderKind::Capsule) {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        // Checked before anything is built, because MakeCapsule would turn an unknown direction
        // into y and ExactRayEntry uses the axis as a vector index.
        if (cap.direction < 0 || cap.direction > 2)
          throw std::invalid_argument("a capsule's direction is 0 (x), 1 (y) or 2 (z)");
        axis = cap.direction;
        radius = cap.radius;
        height = cap.height;
      } else {
        const auto& m = static_cast<const CharacterMover&>(c);
        radius = m.radius;
        height = m.height;
      }
      capsuleAxis_ = axis;
      capsuleRadius_ = std::max(std::fabs(radius) * LargestOtherAxis(s, axis), kMinExtent);
      const float whole = std::fabs(height) * Axis(s, axis);
      // The height includes both caps. Height 2 and radius 0.5 leave a straight part of 1, so the
      // half is 0.5; height 0.6 with the same radius would give -0.4, is held at 0, and the
      // capsule becomes a sphere.
      capsuleHalf_ = std::max(whole - 2 * capsuleRadius_, 0.0f) * 0.5f;
      shape_ = MakeCapsule(axis, capsuleRadius_, 2 * capsuleHalf_);
      break;
    }
    case ColliderKind::Mesh:
      BuildMesh(c, scale);
      break;
    case ColliderKind::Terrain:
      BuildTerrain(c);
      break;
  }
}

ColliderShape::~ColliderShape() = default;

void ColliderShape::BuildMesh(const Collider& c, Vec3 scale) {
  std::vector<Vec3> verts;
  static_cast<const MeshCollider&>(c).Triangles(verts, indices_);
  vertices_.reserve(verts.size() * 3);
  for (const Vec3& v : verts) {
    // The scale is baked into the vertices with its sign, so a new scale needs a new shape.
    const Vec3 p = Scale(v, scale);
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
  }
  // Bullet keeps these pointers and copies nothing, so indices_ and vertices_ must not be resized
  // while the shape lives.
  mesh_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices_.size() / 3), indices_.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(verts.size()), vertices_.data(), 3 * static_cast<int>(sizeof(btScalar)));
  shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

void ColliderShape::BuildTerrain(const Collider& c) {
  const TerrainCollider::Grid grid = static_cast<const TerrainCollider&>(c).CurrentGrid();
  const int n = grid.resolution;
  const Vec3 size = grid.size;
  const float top = std::max(size.y, kMinExtent);
  heights_.resize(grid.samples.size());
  // Samples are clamped to 0..1 first so that no height leaves the range 0..top given to Bullet
  // below.
  std::transform(grid.samples.begin(), grid.samples.end(), heights_.begin(),
                 [top](float h) { return Clamp01(h) * top; });
  auto field =
      std::make_unique<btHeightfieldTerrainShape>(n, n, heights_.data(), 0.0f, top, 1, false);
  // n samples along a side span n - 1 cells: 5 samples over 100 units make cells of 25. Heights
  // already carry their scale, hence the 1 for y.
  field->setLocalScaling(btVector3(std::max(size.x, kMinExtent) / static_cast<float>(n - 1), 1,
                                   std::max(size.z, kMinExtent) / static_cast<float>(n - 1)));
  // Bullet looks at the chunks' height bounds only for rays longer across the grid than one
  // chunk; with its default of 16 cells the sub's proximity sensors (20 m, about 7 cells of
  // the sea floor) tested every triangle under them. Chunks of 4 cells let a ray skip the
  // ground it passes high above.
  field->buildAccelerator(kHeightBoundsChunk);
  // Bullet centres a heightfield on its bounds; the collider's origin is the low corner.
  localOrigin_ = c.center + Vec3{size.x * 0.5f, top * 0.5f, size.z * 0.5f};
  shape_ = std::move(field);
}

bool ColliderShape::convex() const {
  return shape_->isConvex();
}

// A field added to KeyOf has to be compared here too, or a change to it goes unnoticed. Floats are
// compared exactly, so the slightest change counts as a mismatch.
bool ColliderShape::Matches(const Collider& c, Vec3 scale) const {
  // KeyOf(c, scale) == key_, field by field, without copying a mesh name every physics step:
  // the fields KeyOf leaves alone for a kind are at their defaults in both.
  const ColliderKind kind = c.kind();
  if (kind != key_.kind || !(c.center == key_.center)) return false;
  if (!((kind == ColliderKind::Terrain ? Vec3{1, 1, 1} : scale) == key_.scale)) return false;
  switch (kind) {
    case ColliderKind::Box:
      return static_cast<const BoxCollider&>(c).size == key_.size;
    case ColliderKind::Sphere:
      return static_cast<const SphereCollider&>(c).radius == key_.radius;
    case ColliderKind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      return cap.radius == key_.radius && cap.height == key_.height &&
             cap.direction == key_.direction;
    }
    case ColliderKind::Character: {
      const auto& m = static_cast<const CharacterMover&>(c);
      return m.radius == key_.radius && m.height == key_.height;
    }
    case ColliderKind::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      return m.mesh == key_.mesh && m.revision() == key_.revision &&
             m.vertices.size() == key_.count && m.triangles.size() == key_.indexCount;
    }
    case ColliderKind::Terrain:
      return static_cast<const TerrainCollider&>(c).CurrentSource() == key_.terrain;
  }
  // Reached only by a kind the switch does not list.
  return KeyOf(c, scale) == key_;
}

// Both points are in the shape's own frame, with the capsule centred on the origin; localOrigin_
// is not applied here. The entry is a fraction of the way from `from` to `to`, and shapes other
// than capsules give none.
std::optional<ColliderShape::RayEntry> ColliderShape::ExactRayEntry(const btVector3& from,
                                                                    const btVector3& to) const {
  if (capsuleAxis_ < 0) return std::nullopt;
  const btVector3 d = to - from;
  btVector3 axis(0, 0, 0);
  axis[capsuleAxis_] = 1;
  const btVector3 p0 = -axis * capsuleHalf_, p1 = axis * capsuleHalf_;
  std::optional<float> best;
  btVector3 normal(0, 0, 0);
  // The straight part: an infinite cylinder about the axis, kept between the two caps.
  const btVector3 dPerp = d - axis * d.dot(axis);
  const btVector3 fPerp = from - axis * from.dot(axis);
  const float a = dPerp.dot(dPerp), b = fPerp.dot(dPerp);
  const float k = fPerp.dot(fPerp) - capsuleRadius_ * capsuleRadius_;
  // With a = 0 the ray runs parallel to the axis and can only enter through a cap. Otherwise, for
  // radius 0.5 about y and a ray from (-2, 0, 0) to (2, 0, 0), a = 16, b = -8 and k = 3.75, so t =
  // (8 - 2) / 16 = 0.375, which is x = -0.5.
  if (a > 0 && b * b - a * k >= 0) {
    const float t = (-b - std::sqrt(b * b - a * k)) / a;
    const float along = (from + d * t).dot(axis);
    if (t >= 0 && std::fabs(along) <= capsuleHalf_) {
      best = t;
      normal = (fPerp + dPerp * t).normalized();
    }
  }
  // Whole spheres are tested although only their outer halves belong to the surface. For a ray
  // from outside, entering an inner half means it has already entered the capsule elsewhere, and
  // the smaller t wins.
  for (const btVector3& cap : {p0, p1}) {
    if (auto t = RaySphere(from, d, cap, capsuleRadius_); t && (!best || *t < *best)) {
      best = t;
      normal = (from + d * *t - cap).normalized();
    }
  }
  // Since d is not normalized, a t above 1 lies beyond `to`.
  if (!best || *best > 1) return std::nullopt;
  return RayEntry{*best, normal};
}

}  // namespace hadal
