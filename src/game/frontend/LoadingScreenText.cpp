/*
 * Counts the loading screens in view, raises the class-wide events and rewrites the label from an
 * endless routine started on the first frame.
 */
#include "game/frontend/LoadingScreenText.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(LoadingScreenText);

void LoadingScreenText::OnEnable() {
  // counted_ pairs each increment with one decrement, so a repeated enable or disable cannot make
  // shownScreens drift.
  if (!counted_) ++shownScreens;
  counted_ = true;
  if (OnLoadingScreenEnabled.hasSubscribers()) OnLoadingScreenEnabled.Raise();
}

void LoadingScreenText::OnDisable() {
  if (counted_) --shownScreens;
  counted_ = false;
}

void LoadingScreenText::OnDestroy() {
  if (OnLoadingScreenDisabled.hasSubscribers()) OnLoadingScreenDisabled.Raise();
}

void LoadingScreenText::OnFirstFrame() {
  StartRoutine(ChangeText());
}

Routine LoadingScreenText::ChangeText() {
  for (;;) {
    co_await WaitRealSeconds{TEXT_CHANGE_SECONDS};
    std::string text = BASE_TEXT;
    for (int i = 0; i < _dotsToDisplay; ++i) text += DOT_TEXT;
    if (loadingText) loadingText->text = text;
    _dotsToDisplay = _dotsToDisplay + 1 > MAX_DOTS_TO_DISPLAY ? 0 : _dotsToDisplay + 1;
  }
}

}  // namespace hadal
