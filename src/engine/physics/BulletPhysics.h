// The physics service on Bullet 3. Each step brings Bullet up to date with the scene (what
// game code wrote into transforms, bodies and colliders), runs one simulation step, writes
// dynamic bodies back, and hands out the trigger and collision reports.
#pragma once

#include <memory>

#include "engine/core/Backends.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/ContactReports.h"
#include "engine/physics/PhysicsQueries.h"

namespace hadal {

struct Services;

class BulletPhysics : public IPhysicsBackend {
 public:
  // Settings from physics.json in the asset folder; problems go to the log.
  explicit BulletPhysics(const Services& services);
  BulletPhysics(PhysicsSettings settings, ILog* log);
  ~BulletPhysics() override;

  void Step(World& world, float dt) override;
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                    QueryTriggers triggers = QueryTriggers::UseSetting) override;
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       LayerMask mask,
                                       QueryTriggers triggers = QueryTriggers::UseSetting) override;
  bool LayersCollide(int layerA, int layerB) const override;

  void AddCollider(Collider& collider) override { scene_.AddCollider(collider); }
  void RemoveCollider(Collider& collider) override { scene_.RemoveCollider(collider); }
  void AddBody(Body& body) override { scene_.AddBody(body); }
  void RemoveBody(Body& body) override { scene_.RemoveBody(body); }
  MoveFlags MoveCharacter(CharacterMover& mover, Vec3 offset) override;

  const PhysicsSettings& settings() const { return scene_.settings(); }
  // How many colliders are registered now.
  std::size_t colliderCount() const { return scene_.colliderCount(); }

 private:
  PhysicsQueries::Filter QueryFilter(LayerMask mask, QueryTriggers triggers) const;

  BulletScene scene_;
  PhysicsQueries queries_{scene_};
  CharacterMotion motion_{scene_, queries_};
  ContactReports reports_;
};

}  // namespace hadal
