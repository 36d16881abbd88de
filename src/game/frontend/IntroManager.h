// The intro of "IntroScene": shown for at least TimeUntilSceneChange seconds while "MainScene"
// loads in the background, then the continue prompt; the dive begins on any button pressed
// while the prompt shows, or on a touch (ForceContinue) once the time has run out.
#pragma once

#include <memory>

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class IntroManager : public Component {
  HADAL_COMPONENT(IntroManager)
 public:
  float TimeUntilSceneChange = 0;
  Ref<UIGroup> ContinueCanvas;
  bool forceContinue = false;

  static constexpr int INTRO_MAP_CATEGORY_INDEX = 2;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // For the intro's touch target: remembered only once the time has run out.
  void ForceContinue();

  static void Declare(Declaration<IntroManager>& d) {
    d.field("TimeUntilSceneChange", &IntroManager::TimeUntilSceneChange)
        .field("ContinueCanvas", &IntroManager::ContinueCanvas)
        .field("forceContinue", &IntroManager::forceContinue)
        .operation("ForceContinue", &IntroManager::ForceContinue);
  }

 private:
  Routine LoadMainScene();
  IInputPlayer* _player = nullptr;
};

}  // namespace hadal
