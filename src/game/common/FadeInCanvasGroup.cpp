#include "game/common/FadeInCanvasGroup.h"

#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FadeInCanvasGroup);

UIGroup* FadeInCanvasGroup::Group() {
  if (!group_) group_ = object().GetComponent<UIGroup>();
  return group_.get();
}

void FadeInCanvasGroup::OnFirstFrame() {
  group_ = object().GetComponent<UIGroup>();
}

void FadeInCanvasGroup::OnFrame() {
  UIGroup* g = Group();
  if (!g) return;
  if (PauseTimer < InitialPause) {
    PauseTimer += world().time().deltaTime();
  } else if (g->alpha > 0) {
    g->alpha = Clamp01(g->alpha - world().time().deltaTime() * FadeSpeed);
  }
}

// May be called before this component's first frame (a checkpoint right at the start).
void FadeInCanvasGroup::ResetThis() {
  PauseTimer = 0;
  if (UIGroup* g = Group()) g->alpha = 1;
}

}  // namespace hadal
