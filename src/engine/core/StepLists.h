// The components the world's loop visits, kept in scene order as components come and go, so a
// frame walks only the components that have something to do instead of every component of every
// object. Each list is a superset of what a step visits: the step still checks, at its start
// and as it reaches each component, the same conditions it always did (object active, not
// staged, component started, enabled, not destroyed), so the order and the choice of who runs
// stay exactly as a walk over the whole world would make them.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/EnabledComponents.h"

namespace hadal {

class SceneOrderedList {
 public:
  const std::vector<Component*>& items() const { return items_; }

  // Adds the component at its scene-order place; a component already listed stays once.
  void Insert(Component& c) {
    const SceneOrder key = SceneOrderOf(c);
    if (!items_.empty() && SceneOrderOf(*items_.back()) < key) {  // the usual case: the newest
      items_.push_back(&c);
      return;
    }
    auto at = std::lower_bound(
        items_.begin(), items_.end(), key,
        [](Component* item, const SceneOrder& k) { return SceneOrderOf(*item) < k; });
    if (at != items_.end() && *at == &c) return;
    items_.insert(at, &c);
  }
  template <class Pred>
  void EraseIf(Pred&& pred) {
    std::erase_if(items_, pred);
  }

 private:
  std::vector<Component*> items_;
};

struct StepLists {
  // Every component whose type has the step, from its creation until it is freed.
  SceneOrderedList frame;
  SceneOrderedList physics;
  SceneOrderedList endOfFrame;
  // Components that were enabled on an active object and have not had their first frame.
  SceneOrderedList unstarted;
  // Components that started a routine and have not been seen without one since.
  SceneOrderedList routineOwners;

  void Add(Component& c, unsigned steps) {
    if (steps & kHasFrameStep) frame.Insert(c);
    if (steps & kHasPhysicsStep) physics.Insert(c);
    if (steps & kHasEndOfFrameStep) endOfFrame.Insert(c);
  }
  // Drops every destroyed component: called before destroyed components are freed. A destroyed
  // component never runs a step again and is never listed again, so dropping it early is safe.
  void ForgetDestroyed() {
    auto destroyed = [](Component* c) { return c->destroyed(); };
    for (SceneOrderedList* l : {&frame, &physics, &endOfFrame, &unstarted, &routineOwners})
      l->EraseIf(destroyed);
  }
};

}  // namespace hadal
