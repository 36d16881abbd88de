// The physics service: colliders and bodies on scene objects, queries, and the reports the
// world hands to components (trigger entered and stayed, collisions).
//
// Game code reaches it as services().physics, which may be null in tests that need no
// physics; the physics components then do nothing. The components themselves live in
// platform/physics/: Collider (BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
// TerrainCollider), Body and CharacterMover.
//
// Reports, all delivered after the simulation of the physics step they belong to:
// - OnTriggerEntered(other) once when a collider starts to overlap a trigger volume, then
//   OnTriggerStayed(other) on every physics step in which they overlap, the step of entry
//   included. Both go to every component on the trigger's object with the other collider,
//   and to every component on the other collider's object with the trigger. A collider that
//   leaves and comes back enters again.
// - OnCollision(hit) once when two solid colliders start to touch, to both sides. Kinematic
//   bodies (the submarine) touching static colliders count.
// A pair is only looked at when at least one side moves (a kinematic or dynamic body, or a
// character mover) and the layer-collision matrix lets the two layers meet.
#pragma once

#include <optional>

#include "platform/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace hadal {

class SceneObject;
class Collider;

// A solid contact reported to both objects' components.
struct Collision {
  Collider* collider = nullptr;   // the other object's collider
  SceneObject* object = nullptr;  // the other object (the body's object, else the collider's)
  int layer = 0;                  // the layer of the other collider's own object
  Vec3 point{};
  Vec3 normal{};  // facing the receiving object
};

// Whether a query reports trigger volumes; UseSetting follows the project's physics settings
// (assets/physics.json, "queriesHitTriggers", default yes).
enum class QueryTriggers { UseSetting, Hit, Ignore };

// Which sides of a character mover touched something during its last move.
struct MoveFlags {
  static constexpr const char* kTypeName = "MoveFlags";
  bool sides = false;
  bool above = false;
  bool below = false;
  static void Declare(Declaration<MoveFlags>& d) {
    d.field("sides", &MoveFlags::sides)
        .field("above", &MoveFlags::above)
        .field("below", &MoveFlags::below);
  }
};

class IPhysics {
 public:
  virtual ~IPhysics() = default;

  // The first collider along the ray within maxDistance on a layer of the mask. A hit at
  // exactly maxDistance is a miss, and colliders the ray starts inside are not reported.
  virtual std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask,
                                            QueryTriggers triggers = QueryTriggers::UseSetting) = 0;
  // The same for a sphere swept along the ray; colliders it overlaps at the start are skipped.
  virtual std::optional<RaycastHit> SphereCast(
      Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
      QueryTriggers triggers = QueryTriggers::UseSetting) = 0;
  // The layer-collision matrix of the project settings.
  virtual bool LayersCollide(int layerA, int layerB) const = 0;
  // The physics components join the simulation themselves as they are enabled; a character
  // mover moves through CharacterMover::Move.
};

}  // namespace hadal
