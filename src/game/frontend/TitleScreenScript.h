// The title screen of the "Menu" scene until the main menu with its settings page is built:
// a short list (new game, continue, quit) chosen with the menu's up/down and confirm actions.
// Continue is offered only when a checkpoint has been saved, and raises the load request on
// "PERSIST" the way the main menu's Continue will.
#pragma once

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class TitleScreenScript : public Component {
  HADAL_COMPONENT(TitleScreenScript)
 public:
  enum Choice { NewGame = 0, Continue = 1, Quit = 2 };

  Ref<TextElement> NewGameText;
  Ref<TextElement> ContinueText;
  Ref<TextElement> QuitText;
  Color SelectedColor{0.55f, 1.0f, 0.7f, 1};
  Color IdleColor{0.45f, 0.55f, 0.5f, 1};
  Color UnavailableColor{0.2f, 0.24f, 0.22f, 1};
  int Selected = NewGame;

  void OnFirstFrame() override;
  void OnFrame() override;
  // Moves the selection by one entry (positive goes down the list), skipping Continue when
  // there is nothing to continue.
  void MoveSelection(int step);
  void Choose();
  bool CanContinue() const;

  static void Declare(Declaration<TitleScreenScript>& d) {
    d.field("NewGameText", &TitleScreenScript::NewGameText)
        .field("ContinueText", &TitleScreenScript::ContinueText)
        .field("QuitText", &TitleScreenScript::QuitText)
        .field("SelectedColor", &TitleScreenScript::SelectedColor)
        .field("IdleColor", &TitleScreenScript::IdleColor)
        .field("UnavailableColor", &TitleScreenScript::UnavailableColor)
        .field("Selected", &TitleScreenScript::Selected)
        .operation("MoveSelection", &TitleScreenScript::MoveSelection)
        .operation("Choose", &TitleScreenScript::Choose);
  }

 private:
  void Paint();
  IInputPlayer* _player = nullptr;
  float lastVertical_ = 0;
  bool chosen_ = false;
};

}  // namespace hadal
