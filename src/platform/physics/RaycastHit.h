// The first thing a ray or sphere cast met.
#pragma once

#include "platform/Math.h"

namespace hadal {

class Collider;
class SceneObject;

struct RaycastHit {
  float distance = 0;  // along the cast, from its origin (for a sphere: how far the centre went)
  Vec3 point{};        // where the surfaces met, in world space
  Vec3 normal{};       // the surface normal there, facing the cast
  Collider* collider = nullptr;
  // The scene object of the body that owns the collider, else the collider's own object.
  SceneObject* object = nullptr;
};

}  // namespace hadal
