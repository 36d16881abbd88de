/*
 * Hands the input player and the frame pacing over to the menu, then lets a routine delayed by one
 * frame override the default selection after a death.
 */
#include "game/frontend/MenuNavigation.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/core/PersistScript.h"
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
  StartRoutine(SelectContinueAfterDeath());
}

// A frame later, once the menu's own first frame has chosen its selection and found whether
// there is a dive to continue.
Routine MenuNavigation::SelectContinueAfterDeath() {
  co_await NextFrame();
  auto* persist = FindComponentIncludingInactive<PersistScript>(world(), ObjectName::Persist);
  if (!persist || !persist->DiedLastDive) co_return;
  // Cleared before the button check, so a death counts for one menu visit even when Continue
  // cannot be selected.
  persist->DiedLastDive = false;
  if (continueButton && continueButton->IsInteractable()) continueButton->Select();
}

void MenuNavigation::SelectButton() {
  if (firstMenuButton) firstMenuButton->Select();
}

void MenuNavigation::SetMenuMapCategory() {
  // Without an input service at creation the player stays null, and the control categories are
  // left as they were.
  if (!_player) return;
  _player->SetCategoryEnabled(DEFAULT_MAP_CATEGORY_INDEX, false);
  _player->SetCategoryEnabled(MENU_MAP_CATEGORY_INDEX, true);
}

}  // namespace hadal
