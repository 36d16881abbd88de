/*
 * Wraps Bullet's ray, sweep and contact tests so that their results name collider records instead
 * of Bullet objects. A callback filters twice: needsCollision turns whole objects away early, and
 * addSingleResult then finds the record that was hit, which for a dynamic body means one part of
 * its compound, and asks the filter about it. Raycast and SphereCast search slightly past the
 * requested length and leave the final cut to ToHit. SphereCast is itself made of Overlaps, which
 * finds what to ignore at the start, followed by Sweep.
 */
#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/physics/BulletMath.h"

namespace hadal {
namespace {

// How far past its length a cast looks, and how close to the length a hit still counts as
// "at the length", which is a miss.
float LengthTolerance(float length) {
  // Relative for long casts, as float error grows with distance, with a floor for short ones:
  // 0.00001 up to length 1, 0.01 at length 1000.
  return 1e-5f * std::max(1.0f, length);
}

// A sweep that is told to skip what it slides away from also skips surfaces it merely grazes
// (normal within about a degree of square to the motion): a capsule resting against a wall
// must be able to rise along it.
constexpr float kGrazing = 0.02f;

// Which part of a dynamic body's compound a query result came from.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}

// Objects a query may look at: colliders the filter accepts, and dynamic bodies, whose parts
// are checked one by one as they are hit.
bool Candidate(const BulletScene& scene, const btBroadphaseProxy* proxy,
               const PhysicsQueries::Filter& filter) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // A body's parts may differ in whether the filter accepts them, so the body as a whole cannot be
  // refused here.
  if (o->getUserIndex() == kBodyObjectTag) return true;
  const ColliderRecord* r = scene.RecordOf(o, -1);
  return r && filter(*r);
}

// Keeps the nearest accepted ray hit. The ray's ends are stored in world space because a capsule's
// entry point is worked out again from them in the shape's own frame.
class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const BulletScene& scene, const btVector3& from, const btVector3& to,
              const PhysicsQueries::Filter& filter)
      : scene_(scene), from_(from), to_(to), filter_(filter) {
    // Only front faces of meshes and heightfields: a ray from inside a closed mesh goes out.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Candidate(scene_, proxy, filter_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderRecord* rec = scene_.RecordOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
    // Returning the unchanged fraction leaves the ray at its present length, so a refused collider
    // does not hide what lies behind it.
    if (!rec || !filter_(*rec)) return m_closestHitFraction;
    float fraction = r.m_hitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
    if (rec->shape) {
      const btTransform x = scene_.ShapeTransform(*rec);
      // The fraction needs no conversion back, since moving both ends into the shape's frame keeps
      // proportions along the ray; the normal is a direction and has to be rotated to world space.
      if (auto exact = rec->shape->ExactRayEntry(x.invXform(from_), x.invXform(to_))) {
        fraction = exact->fraction;
        normal = x.getBasis() * exact->normal;
      }
    }
    // Bullet compared its own approximate fraction with the closest so far; the exact one may turn
    // out to lie further away, so it is compared again before it replaces anything.
    if (fraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = fraction;
    m_collisionObject = r.m_collisionObject;
    record = rec;
    hitNormal = normal;
    return fraction;
  }

  ColliderRecord* record = nullptr;
  btVector3 hitNormal{0, 0, 0};

 private:
  const BulletScene& scene_;
  btVector3 from_, to_;
  const PhysicsQueries::Filter& filter_;
};

// Keeps the nearest accepted hit of a moving convex shape. `motion` must be a unit vector, or
// empty to keep grazing and separating contacts as well.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const BulletScene& scene, const PhysicsQueries::Filter& filter,
                std::optional<btVector3> motion)
      : scene_(scene), filter_(filter), motion_(motion) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Candidate(scene_, proxy, filter_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    ColliderRecord* rec = scene_.RecordOf(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
    if (!rec || !filter_(*rec)) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The normal points from the surface at the moving shape, so a head-on hit gives -1. Falling
    // onto a floor, (0,-1,0) against (0,1,0), is kept; rising beside a wall, (0,1,0) against
    // (1,0,0), gives 0 and is skipped.
    if (motion_ && normal.normalized().dot(*motion_) > -kGrazing) return m_closestHitFraction;
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit.fraction = r.m_hitFraction;
    hit.normal = normal;
    hit.point = r.m_hitPointLocal;  // Bullet hands the point over in world space
    hit.record = rec;
    return r.m_hitFraction;
  }

  PhysicsQueries::SweepHit hit;

 private:
  const BulletScene& scene_;
  const PhysicsQueries::Filter& filter_;
  std::optional<btVector3> motion_;
};

// Gathers one contact per collider, the deepest. Bullet may pass the probe as either of the two
// objects, so the side is worked out for each point.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const BulletScene& scene, const btCollisionObject& probe,
                  const PhysicsQueries::Filter& filter)
      : scene_(scene), probe_(probe), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != &probe_ && Candidate(scene_, proxy, filter_);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Points that merely touch or are still apart are dropped, which keeps every stored depth
    // positive.
    if (cp.getDistance() >= 0) return 0;
    // The normal lies on the second object and points at the first.
    const bool probeFirst = w0->getCollisionObject() == &probe_;
    const btCollisionObject* other =
        probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderRecord* rec = scene_.RecordOf(other, probeFirst ? index1 : index0);
    if (!rec || !filter_(*rec)) return 0;
    // The stored normal has to point at the probe: it already does when the probe is the first
    // object, and is flipped when it is the second.
    const btVector3 normal = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    const float depth = -cp.getDistance();
    auto it = std::find_if(contacts.begin(), contacts.end(),
                           [rec](const PhysicsQueries::Contact& c) { return c.record == rec; });
    if (it == contacts.end()) {
      contacts.push_back({rec, normal, depth});
    } else if (depth > it->depth) {
      *it = {rec, normal, depth};
    }
    return 0;
  }

  std::vector<PhysicsQueries::Contact> contacts;

 private:
  const BulletScene& scene_;
  const btCollisionObject& probe_;
  const PhysicsQueries::Filter& filter_;
};

// Turns a hit along a cast of `reach` into what the game sees, or nothing when it lies at or
// beyond the requested length.
std::optional<RaycastHit> ToHit(float reach, float maxDistance, float fraction,
                                const btVector3& point, const btVector3& normal,
                                ColliderRecord& rec) {
  // The fraction is of `reach`, not of the requested length. For a length of 10, reach is 10.0002
  // and the cut lies at 9.9999: fraction 0.5 gives a hit at 5.0001, while fraction 1 gives a miss.
  const float distance = fraction * reach;
  if (distance >= maxDistance - LengthTolerance(maxDistance)) return std::nullopt;
  return RaycastHit{distance, FromBt(point), FromBt(normal.normalized()), rec.collider,
                    &rec.collider->hitObject()};
}

// Refuses infinite, NaN, zero and negative lengths, and directions too short to divide by their
// own length. A NaN direction fails the comparison too.
bool UsableCast(Vec3 direction, float maxDistance) {
  return std::isfinite(maxDistance) && maxDistance > 0 && direction.length() > 1e-6f;
}

}  // namespace

std::optional<RaycastHit> PhysicsQueries::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                  const Filter& filter) const {
  if (!UsableCast(direction, maxDistance)) return std::nullopt;
  const Vec3 dir = direction / direction.length();
  const float reach = maxDistance + 2 * LengthTolerance(maxDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayCallback cb(scene_, from, to, filter);
  scene_.world().rayTest(from, to, cb);
  if (!cb.record) return std::nullopt;
  // Taken from the final fraction, so for a capsule the point agrees with the exact entry rather
  // than with Bullet's estimate.
  const btVector3 point = from.lerp(to, cb.m_closestHitFraction);
  return ToHit(reach, maxDistance, cb.m_closestHitFraction, point, cb.hitNormal, *cb.record);
}

std::optional<RaycastHit> PhysicsQueries::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                     float maxDistance,
                                                     const Filter& filter) const {
  // Written as a negation so that a NaN radius becomes a plain ray too, like zero or a negative
  // one.
  if (!(radius > 0)) return Raycast(origin, direction, maxDistance, filter);
  if (!UsableCast(direction, maxDistance)) return std::nullopt;
  const Vec3 dir = direction / direction.length();
  const float reach = maxDistance + 2 * LengthTolerance(maxDistance);
  btSphereShape sphere(radius);
  const btTransform from = ToBt(origin, Quat{}), to = ToBt(origin + dir * reach, Quat{});

  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(from);
  std::unordered_set<const ColliderRecord*> overlapped;
  // A collider overlapped at the start is ignored for the whole sweep, even where another part of
  // it lies further along the path.
  for (const Contact& c : Overlaps(probe, filter)) overlapped.insert(c.record);
  const Filter notOverlapped = [&](const ColliderRecord& r) {
    return !overlapped.contains(&r) && filter(r);
  };
  auto hit = Sweep(sphere, from, to, notOverlapped, false);
  if (!hit) return std::nullopt;
  // The distance is how far the sphere's centre travels, not how far the point is from the origin:
  // a sphere of radius 0.5 sent straight at a wall 5 away reports about 4.5.
  return ToHit(reach, maxDistance, hit->fraction, hit->point, hit->normal, *hit->record);
}

std::optional<PhysicsQueries::SweepHit> PhysicsQueries::Sweep(const btConvexShape& shape,
                                                              const btTransform& from,
                                                              const btTransform& to,
                                                              const Filter& filter,
                                                              bool skipSeparating) const {
  // Moves shorter than a millionth of a unit hit nothing; this also keeps the normalisation below
  // from dividing by zero.
  if ((to.getOrigin() - from.getOrigin()).length2() < 1e-12f) return std::nullopt;
  const auto motion = skipSeparating
                          ? std::optional((to.getOrigin() - from.getOrigin()).normalized())
                          : std::nullopt;
  SweepCallback cb(scene_, filter, motion);
  scene_.world().convexSweepTest(&shape, from, to, cb, 0);
  if (!cb.hit.record) return std::nullopt;
  return cb.hit;
}

std::vector<PhysicsQueries::Contact> PhysicsQueries::Overlaps(btCollisionObject& probe,
                                                              const Filter& filter) const {
  OverlapCallback cb(scene_, probe, filter);
  scene_.world().contactTest(&probe, cb);
  // The callback is a local about to go away, and a member of it would be copied without the
  // explicit move.
  return std::move(cb.contacts);
}

}  // namespace hadal
