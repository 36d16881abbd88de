/*
 * Runs the fade as a routine, one alpha step per frame.
 */
#include "game/common/FadeOutCanvas.h"

#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FadeOutCanvas);

void FadeOutCanvas::OnCreate() {
  group_ = object().GetComponent<UIGroup>();
}

void FadeOutCanvas::OnFirstFrame() {
  StartRoutine(FadeIn());
}

Routine FadeOutCanvas::FadeIn() {
  while (UIGroup* g = group_.get()) {
    // The last step may overshoot, so alpha is set back to exactly 1 here.
    if (g->alpha >= 1) {
      g->alpha = 1;
      co_return;
    }
    g->alpha += world().time().unscaledDeltaTime() * FADE_SPEED;
    co_await NextFrame();
  }
}

}  // namespace hadal
