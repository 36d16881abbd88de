/*
 * Runs the three-entry title list: the first frame switches input to the menu maps, frees the
 * pointer and picks a starting entry; later frames turn axis pushes and confirm presses into moves
 * and a choice. Saved progress, read through CanContinue, decides whether Continue can be reached.
 * A choice that goes through sets chosen_, after which frames and further choices do nothing.
 */
#include "game/frontend/TitleScreenScript.h"

#include "game/core/AndroidMounter.h"
#include "game/core/PersistScript.h"
#include "platform/Application.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TitleScreenScript);

namespace {
constexpr float kStickThreshold = 0.5f;
}

bool TitleScreenScript::CanContinue() const {
  return !AndroidMounter::cachedProgress.empty();
}

void TitleScreenScript::OnFirstFrame() {
  if (IInput* input = services().input) {
    _player = &input->GetPlayer(0);
    _player->SetCategoryEnabled(MapCategory::Gameplay, false);
    _player->SetCategoryEnabled(MapCategory::Menu, true);
  }
  if (IApplication* app = services().app) {
    app->SetPointerLocked(false);
    app->SetPointerVisible(true);
  }
  Selected = CanContinue() ? Continue : NewGame;
  Paint();
}

void TitleScreenScript::OnFrame() {
  if (!_player || chosen_) return;
  // The vertical axis moves once per push, like a menu list, not once per frame.
  const float v = _player->GetAxis("UIVertical");
  // Compares with the last frame's value, so readings of 0.2, 0.7, 0.8 move once; the axis has to
  // drop to 0.5 or below before an upward push counts again.
  if (v > kStickThreshold && lastVertical_ <= kStickThreshold) MoveSelection(-1);
  if (v < -kStickThreshold && lastVertical_ >= -kStickThreshold) MoveSelection(1);
  lastVertical_ = v;
  if (_player->GetButtonDown("Confirm") || _player->GetButtonDown("UISubmit")) Choose();
}

void TitleScreenScript::MoveSelection(int step) {
  const int dir = step < 0 ? -1 : 1;
  int next = Selected;
  for (int tries = 0; tries < 3; ++tries) {
    // Adding 3 keeps the remainder from going negative: up from NewGame is (0 - 1 + 3) % 3 = 2,
    // Quit. Up from Quit with no save passes over 1 and stops at 0.
    next = (next + dir + 3) % 3;
    if (next != Continue || CanContinue()) break;
  }
  Selected = next;
  Paint();
}

void TitleScreenScript::Choose() {
  if (chosen_) return;
  switch (Selected) {
    case Continue: {
      // Returning before chosen_ is set leaves the list usable.
      if (!CanContinue()) return;
      SceneObject* p = world().FindIncludingInactive("PERSIST");
      PersistScript* persist = p ? p->GetComponent<PersistScript>() : nullptr;
      if (!persist) return;
      persist->LoadName = "progress";
      persist->DoLoad = true;
      break;
    }
    case Quit:
      if (IApplication* app = services().app) app->Quit();
      chosen_ = true;
      return;
    default:
      break;
  }
  chosen_ = true;
  // A dive reads the gameplay keys only: with the menu's left on, Escape would be both "Esc"
  // and "Cancel" and shut the exit prompt in the frame it opens.
  if (_player) {
    _player->SetCategoryEnabled(MapCategory::Gameplay, true);
    _player->SetCategoryEnabled(MapCategory::Menu, false);
  }
  world().LoadScene("MainScene");
}

void TitleScreenScript::Paint() {
  auto paint = [&](TextElement* t, int choice, const char* label) {
    if (!t) return;
    // Without a save, Continue stays listed but takes the unavailable colour.
    const bool available = choice != Continue || CanContinue();
    t->text = std::string(Selected == choice ? "> " : "  ") + label;
    t->color = !available ? UnavailableColor : Selected == choice ? SelectedColor : IdleColor;
  };
  paint(NewGameText.get(), NewGame, "New dive");
  paint(ContinueText.get(), Continue, "Continue from the last checkpoint");
  paint(QuitText.get(), Quit, "Quit");
}

}  // namespace hadal
