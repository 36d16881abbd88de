// The text of a loading screen: "Loading" with one, two, three and no dots in turn, half a
// second of real time apart, also while the game's time is frozen. A loading screen announces
// itself class-wide when it is shown (activated) and when it goes with its scene (destroyed);
// merely switching it off announces nothing.
#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class LoadingScreenText : public Component {
  HADAL_COMPONENT(LoadingScreenText)
 public:
  static inline Event OnLoadingScreenEnabled;
  static inline Event OnLoadingScreenDisabled;
  // Loading screens shown now, in every scene.
  static inline int shownScreens = 0;

  Ref<TextElement> loadingText;

  static constexpr int MAX_DOTS_TO_DISPLAY = 3;
  static constexpr const char* BASE_TEXT = "Loading";
  static constexpr const char* DOT_TEXT = ".";
  static constexpr float TEXT_CHANGE_SECONDS = 0.5f;

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Declare(Declaration<LoadingScreenText>& d) {
    d.field("loadingText", &LoadingScreenText::loadingText)
        .field("_dotsToDisplay", &LoadingScreenText::_dotsToDisplay);
  }

 private:
  Routine ChangeText();
  int _dotsToDisplay = 1;
  bool counted_ = false;
};

}  // namespace hadal
