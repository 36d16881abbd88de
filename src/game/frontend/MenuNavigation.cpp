/*
 * Hands the input player to the menu's controls on the first frame and sets the frame pacing;
 * either half is skipped when its service is absent.
 */
#include "game/frontend/MenuNavigation.h"

#include "platform/Application.h"
#include "platform/Services.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MenuNavigation);

void MenuNavigation::OnCreate() {
  if (IInput* input = services().input) _player = &input->GetPlayer(0);
}

void MenuNavigation::OnFirstFrame() {
  SetMenuMapCategory();
  if (IApplication* app = services().app) {
    app->SetSleepTimeout(0);
    app->SetTargetFrameRate(MENU_FRAME_RATE);
    app->SetVSyncCount(0);
  }
}

void MenuNavigation::SelectButton() {
  if (firstMenuButton) firstMenuButton->Select();
}

void MenuNavigation::SetMenuMapCategory() {
  if (!_player) return;
  // Gameplay goes off as the menu goes on, so the two sets are not left on together.
  _player->SetCategoryEnabled(DEFAULT_MAP_CATEGORY_INDEX, false);
  _player->SetCategoryEnabled(MENU_MAP_CATEGORY_INDEX, true);
}

}  // namespace hadal
