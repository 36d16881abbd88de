// Hides its own UI group while a panel is open (its alpha at 1), and shows it again once the
// panel closes. The touch screen's walk and look pads and its USE and BRIEF buttons give way to
// the chart this way, while the buttons the chart needs (MAP, ESC) stay drawn over it.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class HideWhileOpen : public Component {
  HADAL_COMPONENT(HideWhileOpen)
 public:
  Ref<UIGroup> panel;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<HideWhileOpen>& d) { d.field("panel", &HideWhileOpen::panel); }

 private:
  UIGroup* own_ = nullptr;
  float shownAlpha_ = 1;
};

}  // namespace hadal
