#include "engine/physics/CharacterMotion.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/BulletMath.h"
#include "platform/physics/CharacterMover.h"

namespace hadal {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-6f;
// How much higher than the step offset (above the ground it hovers over by a skin width) a
// step may be and still be climbed: float slack, not a rule.
constexpr float kStepTolerance = 0.005f;
// Surfaces whose normal points further down than this count as ceilings.
constexpr float kCeilingNormalY = -0.1f;

float HalfHeight(const btCollisionShape& shape) {
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  return capsule.getHalfHeight() + capsule.getRadius();
}

btTransform At(const btVector3& centre) {
  btTransform t;
  t.setIdentity();
  t.setOrigin(centre);
  return t;
}

}  // namespace

// What one move needs throughout: the capsule, the filter of what blocks it, and its sizes.
struct CharacterMotion::Leg {
  const btConvexShape& shape;
  PhysicsQueries::Filter solid;
  float skin;
  float cosSlope;
  float halfHeight;  // from the capsule's centre to its bottom
};

MoveFlags CharacterMotion::Move(ColliderRecord& m, Vec3 offset) const {
  const auto& mover = static_cast<const CharacterMover&>(*m.collider);
  Transform& t = mover.object().transform();
  scene_.SyncForQuery();
  scene_.SyncPose(m);
  if (!m.object) {  // a mover whose shape could not be made walks through everything
    t.setPosition(t.position() + offset);
    return {};
  }
  const int layer = mover.object().layer();
  const float slope = Clamp(mover.slopeLimit, 0, 90) * std::numbers::pi_v<float> / 180;
  const Leg leg{static_cast<const btConvexShape&>(m.shape->shape()),
                [this, &m, layer](const ColliderRecord& r) {
                  return &r != &m && !r.isTrigger() &&
                         scene_.settings().LayersCollide(layer, r.collider->object().layer());
                },
                std::max(mover.skinWidth, 1e-3f), std::cos(slope), HalfHeight(m.shape->shape())};

  const btVector3 start = m.object->getWorldTransform().getOrigin();
  const btVector3 free = Depenetrate(m, start, leg.solid);
  const float stepUp = offset.x * offset.x + offset.z * offset.z > kTiny * kTiny
                           ? std::max(mover.stepOffset, 0.0f)
                           : 0;
  Outcome outcome = Attempt(leg, free, offset, stepUp);
  // A step up that ends higher must stand on ground it may climb to; otherwise it was a climb
  // up a steep slope or a tall ledge in small steps: walk without stepping instead, which
  // meets them as walls.
  if (stepUp > 0 && outcome.centre.y() > free.y() + kTiny &&
      !MayStandOn(leg, outcome, free.y() - leg.halfHeight - leg.skin + stepUp + kStepTolerance))
    outcome = Attempt(leg, free, offset, 0);
  t.setPosition(t.position() + FromBt(outcome.centre - start));
  scene_.SyncPose(m, true);
  return outcome.flags;
}

CharacterMotion::Outcome CharacterMotion::Attempt(const Leg& leg, btVector3 centre, Vec3 offset,
                                                  float stepUp) const {
  Outcome out;
  const btVector3 horizontal(offset.x, 0, offset.z);
  const float up = std::max(offset.y, 0.0f), down = std::max(-offset.y, 0.0f);
  float risen = 0;
  if (up + stepUp > 0) {
    std::optional<PhysicsQueries::SweepHit> ceiling;
    risen = Straight(leg, centre, btVector3(0, up + stepUp, 0), &ceiling);
    if (ceiling && up > 0 && risen < up) out.flags.above = true;
  }
  Slide(leg, centre, horizontal, out.flags);
  const float drop = std::max(risen - up, 0.0f) + down;
  if (drop > 0) out.ground = Settle(leg, centre, drop, out.flags);
  out.centre = centre;
  return out;
}

bool CharacterMotion::MayStandOn(const Leg& leg, const Outcome& outcome, float highest) const {
  if (!outcome.ground) return true;
  // The surface under the contact, looked at straight down a little beyond it: where the
  // capsule's rim rests on the edge of a step the contact normal is slanted, but the step's
  // top is level.
  btVector3 outward = outcome.ground->point - outcome.centre;
  outward.setY(0);
  if (outward.length2() > kTiny) outward.normalize();
  const Vec3 from = FromBt(outcome.ground->point + outward * 0.01f) + Vec3{0, leg.skin, 0};
  const auto surface = queries_.Raycast(from, {0, -1, 0}, 3 * leg.skin, leg.solid);
  const float normalY = surface ? surface->normal.y : outcome.ground->normal.normalized().y();
  const float height = surface ? surface->point.y : outcome.ground->point.y();
  return normalY >= leg.cosSlope && height <= highest;
}

btVector3 CharacterMotion::Depenetrate(ColliderRecord& m, btVector3 centre,
                                       const PhysicsQueries::Filter& solid) const {
  for (int i = 0; i < kDepenetrationIterations; ++i) {
    m.object->setWorldTransform(At(centre));
    const auto contacts = queries_.Overlaps(*m.object, solid);
    if (contacts.empty()) break;
    const auto deepest =
        std::max_element(contacts.begin(), contacts.end(),
                         [](const PhysicsQueries::Contact& a, const PhysicsQueries::Contact& b) {
                           return a.depth < b.depth;
                         });
    centre += deepest->normal.normalized() * (deepest->depth + 1e-4f);
  }
  return centre;
}

float CharacterMotion::Straight(const Leg& leg, btVector3& centre, const btVector3& delta,
                                std::optional<PhysicsQueries::SweepHit>* hitOut) const {
  const float length = delta.length();
  if (length < kTiny) return 0;
  // Sweeping a skin width further finds what would end up closer than the skin.
  const float reach = length + leg.skin;
  const btVector3 to = centre + delta * (reach / length);
  const auto hit = queries_.Sweep(leg.shape, At(centre), At(to), leg.solid, true);
  if (hitOut) *hitOut = hit;
  const float moved = hit ? std::clamp(hit->fraction * reach - leg.skin, 0.0f, length) : length;
  centre += delta * (moved / length);
  return moved;
}

void CharacterMotion::Slide(const Leg& leg, btVector3& centre, btVector3 motion,
                            MoveFlags& flags) const {
  for (int i = 0; i < kSlideIterations && motion.length() > kTiny; ++i) {
    const float length = motion.length();
    std::optional<PhysicsQueries::SweepHit> hit;
    const float moved = Straight(leg, centre, motion, &hit);
    if (!hit) return;
    motion *= 1 - moved / length;  // what is left to do
    btVector3 n = hit->normal.normalized();
    if (n.y() < leg.cosSlope) {
      if (n.y() <= kCeilingNormalY) {
        flags.above = true;
      } else {
        // A wall or a slope too steep to walk: slide sideways along it, never up it.
        flags.sides = true;
        n.setY(0);
        if (n.length2() < kTiny) return;
        n.normalize();
      }
    }
    motion -= n * motion.dot(n);
  }
}

std::optional<PhysicsQueries::SweepHit> CharacterMotion::Settle(const Leg& leg, btVector3& centre,
                                                                float drop,
                                                                MoveFlags& flags) const {
  // Probing two skin widths further finds ground the capsule rests on at skin distance.
  const float probe = drop + 2 * leg.skin;
  const auto hit =
      queries_.Sweep(leg.shape, At(centre), At(centre - btVector3(0, probe, 0)), leg.solid, true);
  if (!hit) {
    centre.setY(centre.y() - drop);
    return hit;
  }
  centre.setY(centre.y() - std::clamp(hit->fraction * probe - leg.skin, 0.0f, drop));
  if (hit->normal.y() > 0) flags.below = true;
  return hit;
}

}  // namespace hadal
