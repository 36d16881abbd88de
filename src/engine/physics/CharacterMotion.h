// The character mover's motion: a capsule swept through the scene in three legs. It rises by
// the step height (and any upward part of the offset), slides along what it meets in the
// horizontal part, then settles back down by what it rose (and any downward part), probing a
// little further for ground. Walls stop the horizontal motion along their normal; slopes up to
// the slope limit are walked up, steeper ones are walls even for the step-up; a gap of skin
// width is kept to every surface. A capsule that starts inside something is pushed out first.
#pragma once

#include "engine/physics/PhysicsQueries.h"
#include "platform/Physics.h"

namespace hadal {

class CharacterMover;

class CharacterMotion {
 public:
  CharacterMotion(BulletScene& scene, const PhysicsQueries& queries)
      : scene_(scene), queries_(queries) {}

  MoveFlags Move(ColliderRecord& mover, Vec3 offset) const;

 private:
  struct Leg;
  struct Outcome {
    btVector3 centre{0, 0, 0};
    MoveFlags flags;
    std::optional<PhysicsQueries::SweepHit> ground;  // what it settled on
  };
  // One try at the whole move from `centre`, stepping up by `stepUp` first.
  Outcome Attempt(const Leg& leg, btVector3 centre, Vec3 offset, float stepUp) const;
  btVector3 Depenetrate(ColliderRecord& mover, btVector3 centre,
                        const PhysicsQueries::Filter& solid) const;
  // Moves the capsule straight by `delta`, stopping skin width short of the first hit.
  float Straight(const Leg& leg, btVector3& centre, const btVector3& delta,
                 std::optional<PhysicsQueries::SweepHit>* hit) const;
  void Slide(const Leg& leg, btVector3& centre, btVector3 motion, MoveFlags& flags) const;
  // Lowers the capsule by up to `drop` onto what is below; returns what it touched.
  std::optional<PhysicsQueries::SweepHit> Settle(const Leg& leg, btVector3& centre, float drop,
                                                 MoveFlags& flags) const;
  // Whether the ground it settled on is walkable and no higher than `highest`.
  bool MayStandOn(const Leg& leg, const Outcome& outcome, float highest) const;

  BulletScene& scene_;
  const PhysicsQueries& queries_;
};

}  // namespace hadal
