// What the physics service keeps for each registered collider and body: the Bullet objects
// made for it and the last pose it wrote, so that a step only touches what changed.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ColliderShape.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

namespace hadal {

struct BodyRecord;

// How a collider takes part in the simulation.
enum class ColliderMotion {
  Still,         // static: moved only when game code moves it
  Moving,        // kinematic body, character mover, or a trigger riding a dynamic body
  DynamicChild,  // part of a dynamic body's compound shape
};

// Tags in btCollisionObject::getUserIndex(), saying what the user pointer is.
inline constexpr int kColliderObjectTag = 1;
inline constexpr int kBodyObjectTag = 2;

struct ColliderRecord {
  Collider* collider = nullptr;
  std::uint64_t id = 0;  // registration number: unique for the service's life, and report order
  std::unique_ptr<ColliderShape> shape;       // null while the collider's data is broken
  std::unique_ptr<btCollisionObject> object;  // its own Bullet object, unless DynamicChild
  Body* owner = nullptr;                      // the registered body it belongs to
  ColliderMotion motion = ColliderMotion::Still;
  BodyRecord* body = nullptr;  // the dynamic body whose compound holds it
  int childIndex = -1;
  int layer = 0;
  bool attachedAsTrigger = false;  // the trigger flag its Bullet object was made with
  // The object's pose as last written to Bullet.
  Vec3 position{}, scale{1, 1, 1};
  Quat rotation{};
  // The transform's change count when the pose was last read: while it holds, the pose has
  // not changed and the step need not read it again.
  std::uint64_t poseChanges = 0;
  bool hot = false;  // a static collider that moved lately; queries refresh it too
  // The fields that last failed to make a shape, so that the error is logged once.
  bool failed = false;
  ColliderShape::Key failedKey;

  bool isTrigger() const { return collider->isTrigger; }
  bool moves() const { return motion != ColliderMotion::Still; }
};

struct BodyRecord {
  Body* body = nullptr;
  std::vector<ColliderRecord*> children;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  bool dirty = true;  // children or their shapes changed: rebuild before the next step
  // Each child's pose relative to the body when the compound was built.
  std::vector<btTransform> childPoses;
  // The pose and velocities last exchanged with Bullet, to see what game code changed.
  Vec3 position{}, velocity{}, angularVelocity{};
  Quat rotation{};
  float mass = 0;  // the mass it was built with
  // The motion its colliders were attached with; a change re-attaches them all.
  BodyMotion motion = BodyMotion::Dynamic;
};

}  // namespace hadal
