// The menu's input and pacing: on the menu's first frame the input player switches from the
// gameplay controls to the menu's, the screen may not sleep, and the menu runs at a 60 fps
// target without vertical sync. SelectButton gives controller focus to the first menu button.
// After a dive that ended in death the selection goes to Continue instead, since taking the dive
// up again from its last checkpoint is what a player wants then.
#pragma once

#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"

namespace hadal {

class MenuNavigation : public Component {
  HADAL_COMPONENT(MenuNavigation)
 public:
  Ref<Button> firstMenuButton;
  Ref<Button> continueButton;

  static constexpr int DEFAULT_MAP_CATEGORY_INDEX = 0;
  static constexpr int MENU_MAP_CATEGORY_INDEX = 1;
  static constexpr int MENU_FRAME_RATE = 60;

  void OnCreate() override;
  void OnFirstFrame() override;
  void SelectButton();
  void SetMenuMapCategory();

  static void Declare(Declaration<MenuNavigation>& d) {
    d.field("firstMenuButton", &MenuNavigation::firstMenuButton)
        .field("continueButton", &MenuNavigation::continueButton)
        .operation("SelectButton", &MenuNavigation::SelectButton)
        .operation("SetMenuMapCategory", &MenuNavigation::SetMenuMapCategory);
  }

 private:
  Routine SelectContinueAfterDeath();
  IInputPlayer* _player = nullptr;
};

}  // namespace hadal
