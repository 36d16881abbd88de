// Fades its own UI group out: after InitialPause seconds of frame time the alpha falls by
// FadeSpeed per second down to 0. ResetThis shows the group at once and starts over. Used for
// the checkpoint prompt, the damage overlay and the opening fade.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class FadeInCanvasGroup : public Component {
  HADAL_COMPONENT(FadeInCanvasGroup)
 public:
  float FadeSpeed = 1;
  float InitialPause = 0;
  float PauseTimer = 0;

  void ResetThis();
  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<FadeInCanvasGroup>& d) {
    d.field("FadeSpeed", &FadeInCanvasGroup::FadeSpeed)
        .field("InitialPause", &FadeInCanvasGroup::InitialPause)
        .field("PauseTimer", &FadeInCanvasGroup::PauseTimer)
        .operation("ResetThis", &FadeInCanvasGroup::ResetThis);
  }

 private:
  UIGroup* Group();
  Ref<UIGroup> group_;
};

}  // namespace hadal
