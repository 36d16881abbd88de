// Registration and behaviour of the platform's UI components.
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(UIGroup);
HADAL_REGISTER_COMPONENT(TextElement);

// The product of the clamped alphas up the tree: 0.5 inside a parent of 0.5 gives 0.25. A parent
// group that ignores its own parents still counts, then ends the climb.
float UIGroup::EffectiveAlpha() const {
  float a = Clamp01(alpha);
  if (ignoreParentGroups) return a;
  for (SceneObject* p = object().parent(); p; p = p->parent()) {
    if (const UIGroup* g = p->GetComponent<UIGroup>()) {
      a *= Clamp01(g->alpha);
      if (g->ignoreParentGroups) break;
    }
  }
  return a;
}

// One non-interactable group on the way up is enough for false; the climb ends after a group that
// ignores its parents.
bool UIGroup::EffectivelyInteractable() const {
  if (!interactable) return false;
  if (ignoreParentGroups) return true;
  for (SceneObject* p = object().parent(); p; p = p->parent())
    if (const UIGroup* g = p->GetComponent<UIGroup>()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

}  // namespace hadal
