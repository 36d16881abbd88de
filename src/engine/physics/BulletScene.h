// The Bullet side of the scene: one Bullet world, and a record for every registered collider
// and body. Sync brings Bullet up to date with the scene objects (which body owns which
// collider, shapes, poses, layers, velocities written by game code); Simulate runs one step
// and writes dynamic bodies back to their transforms.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsSettings.h"

namespace hadal {

class ILog;

class BulletScene {
 public:
  BulletScene(PhysicsSettings settings, ILog* log);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Body& body);
  void RemoveBody(Body& body);

  // Before a step: every record after registrations or a body's motion changed, else only
  // the colliders whose transform, layer, trigger flag or shape fields changed (and every
  // dynamic body).
  void Sync();
  // Every record: owners, shapes, poses, layers, velocities.
  void SyncAll();
  // Before a query: everything after registrations changed, else only what moves.
  void SyncForQuery();
  // Writes one collider's current pose to Bullet (the mover after it moved); `force` also
  // when the transform looks unchanged, to undo a pose set on the Bullet object directly.
  void SyncPose(ColliderRecord& record, bool force = false);
  void Simulate(float dt);

  btDiscreteDynamicsWorld& world() { return *world_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }
  const PhysicsSettings& settings() const { return settings_; }

  ColliderRecord* Find(const Collider& collider) const;
  ColliderRecord* FindById(std::uint64_t id) const;
  // The collider behind a Bullet object; childIndex picks a dynamic body's part.
  ColliderRecord* RecordOf(const btCollisionObject* object, int childIndex) const;
  // Where the collider's shape is in the world now, as Bullet has it.
  btTransform ShapeTransform(const ColliderRecord& record) const;
  // Whether two colliders may touch: one of them moves, they are not parts of one body, and
  // the layer-collision matrix lets their layers meet.
  bool PairAllowed(const ColliderRecord& a, const ColliderRecord& b) const;
  std::size_t colliderCount() const { return colliders_.size(); }

 private:
  class PairFilter;
  struct Pose {
    Vec3 position, scale;
    Quat rotation;
  };

  static Pose ReadPose(const Collider& collider);
  btTransform ShapePose(const ColliderRecord& record, const Pose& pose) const;
  Body* ResolveOwner(const Collider& collider) const;
  ColliderMotion MotionOf(const ColliderRecord& record, const Body* owner) const;
  // Whether a record is still as its collider describes it, so that the step may skip it.
  bool Unchanged(const ColliderRecord& record) const;
  void SyncRecord(ColliderRecord& record);
  bool RebuildShape(ColliderRecord& record, Vec3 scale);
  void WritePose(ColliderRecord& record, const Pose& pose, bool force = false);
  void Detach(ColliderRecord& record);
  void Attach(ColliderRecord& record);
  void SyncBody(BodyRecord& body);
  bool ChildrenMoved(const BodyRecord& body) const;
  void RebuildBody(BodyRecord& body);
  void PushBodyState(BodyRecord& body, bool everything);
  void WriteBack(BodyRecord& body);

  PhysicsSettings settings_;
  ILog* log_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;

  std::uint64_t nextId_ = 1;
  std::unordered_map<const Collider*, std::unique_ptr<ColliderRecord>> colliders_;
  std::map<std::uint64_t, ColliderRecord*> byId_;
  std::vector<ColliderRecord*> ordered_;  // in registration order, for the step's walk
  std::unordered_map<const Body*, std::unique_ptr<BodyRecord>> bodies_;
  std::vector<ColliderRecord*> querySync_;  // moving and lately moved colliders
  bool dirty_ = true;                       // registrations changed since the last full sync
};

}  // namespace hadal
