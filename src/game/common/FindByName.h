// Looking up another part of the scene by its object's name, as components do on their first
// frame. Inactive objects count: a panel that starts switched off is still found.
#pragma once

#include "platform/World.h"

namespace hadal {

// The first T on the object of that name, or nullptr when either is missing.
template <class T>
T* FindComponentIncludingInactive(const World& world, const char* name) {
  SceneObject* o = world.FindIncludingInactive(name);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace hadal
