/*
 * Remembers the group's alpha on the first frame and restores it whenever the panel is below full
 * alpha.
 */
#include "game/common/HideWhileOpen.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(HideWhileOpen);

void HideWhileOpen::OnFirstFrame() {
  own_ = object().GetComponent<UIGroup>();
  if (own_) shownAlpha_ = own_->alpha;
}

void HideWhileOpen::OnFrame() {
  if (!own_) return;
  own_->alpha = panel && panel->alpha >= 1 ? 0 : shownAlpha_;
}

}  // namespace hadal
