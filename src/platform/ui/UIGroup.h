// A panel's group: alpha from 0 to 1, whether it takes input, whether it blocks the pointer.
// Nested groups multiply their alphas. Showing a panel means alpha 1, interactable and
// blocking; hiding means alpha 0 and neither.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class UIGroup : public Component {
  HADAL_COMPONENT(UIGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Whether this group's own alpha is multiplied by its parents' (false starts a new chain).
  bool ignoreParentGroups = false;

  // The alpha it is drawn with: its own times that of every enclosing group.
  float EffectiveAlpha() const;
  bool EffectivelyInteractable() const;

  static void Declare(Declaration<UIGroup>& d) {
    d.field("alpha", &UIGroup::alpha)
        .field("interactable", &UIGroup::interactable)
        .field("blocksRaycasts", &UIGroup::blocksRaycasts)
        .field("ignoreParentGroups", &UIGroup::ignoreParentGroups);
  }
};

}  // namespace hadal
