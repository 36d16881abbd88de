/*
 * Joins the Bullet scene, the queries, the character motion and the contact reports into one
 * physics service. Step drives the simulation, while raycasts, sphere casts and character moves
 * may come between steps and so refresh the scene first.
 */
#include "engine/physics/BulletPhysics.h"

#include "platform/Services.h"
#include "platform/physics/CharacterMover.h"

namespace hadal {

BulletPhysics::BulletPhysics(const Services& services)
    : BulletPhysics(PhysicsSettings::Load(services.assetDir + "/physics.json", services.log),
                    services.log) {}

BulletPhysics::BulletPhysics(PhysicsSettings settings, ILog* log) : scene_(settings, log) {}

BulletPhysics::~BulletPhysics() = default;

void BulletPhysics::Step(World& world, float dt) {
  // The order matters: Sync takes in what game code wrote, Simulate moves the bodies from there,
  // and the reports are delivered once the new poses are written back.
  scene_.Sync();
  scene_.Simulate(dt);
  reports_.Deliver(world, scene_);
}

PhysicsQueries::Filter BulletPhysics::QueryFilter(LayerMask mask, QueryTriggers triggers) const {
  // An explicit choice by the caller overrides the setting.
  const bool hitTriggers = triggers == QueryTriggers::UseSetting
                               ? scene_.settings().queriesHitTriggers
                               : triggers == QueryTriggers::Hit;
  // The layer is read from the object when the filter runs, not from the record's stored copy.
  return [mask, hitTriggers](const ColliderRecord& r) {
    return mask.contains(r.collider->object().layer()) && (hitTriggers || !r.isTrigger());
  };
}

std::optional<RaycastHit> BulletPhysics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
  scene_.SyncForQuery();
  return queries_.Raycast(origin, direction, maxDistance, QueryFilter(mask, triggers));
}

std::optional<RaycastHit> BulletPhysics::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, LayerMask mask,
                                                    QueryTriggers triggers) {
  scene_.SyncForQuery();
  return queries_.SphereCast(origin, radius, direction, maxDistance, QueryFilter(mask, triggers));
}

bool BulletPhysics::LayersCollide(int layerA, int layerB) const {
  return scene_.settings().LayersCollide(layerA, layerB);
}

MoveFlags BulletPhysics::MoveCharacter(CharacterMover& mover, Vec3 offset) {
  scene_.SyncForQuery();
  ColliderRecord* r = scene_.Find(mover);
  // A mover that is not registered does not move and reports no flags.
  if (!r) return {};
  return motion_.Move(*r, offset);
}

}  // namespace hadal
