// The physics service: colliders and bodies on scene objects, queries, and the reports the
// world hands to components (trigger entered and stayed, collisions).
#pragma once

#include "platform/Math.h"

namespace hadal {

class World;
class SceneObject;
class Collider;

// A solid contact reported to both objects' components.
struct Collision {
  Collider* collider = nullptr;      // the other object's collider
  SceneObject* object = nullptr;     // the other object (the body's object, else the collider's)
  int layer = 0;                     // the other object's layer
  Vec3 point{};
  Vec3 normal{};
};

class IPhysics {
 public:
  virtual ~IPhysics() = default;
  // One fixed step: game-written transforms go in, the simulation runs, and the trigger and
  // collision reports go out to the components.
  virtual void Step(World& world, float dt) = 0;
};

}  // namespace hadal
