/*
 * Runs a countdown in OnFrame beside a routine that loads the main scene and polls once a frame.
 * The routine holds the loaded scene back until the time is up and a button or forceContinue
 * releases it.
 */
#include "game/frontend/IntroManager.h"

#include "game/common/GameNames.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(IntroManager);

void IntroManager::OnCreate() {
  if (IInput* input = services().input) _player = &input->GetPlayer(0);
}

void IntroManager::OnFirstFrame() {
  StartRoutine(LoadMainScene());
  if (_player) _player->SetCategoryEnabled(INTRO_MAP_CATEGORY_INDEX, true);
}

void IntroManager::OnFrame() {
  TimeUntilSceneChange -= world().time().deltaTime();
}

void IntroManager::ForceContinue() {
  if (TimeUntilSceneChange <= 0) forceContinue = true;
}

Routine IntroManager::LoadMainScene() {
  co_await NextFrame();
  const std::shared_ptr<AsyncSceneLoad> load = world().LoadSceneAsync(SceneName::Main);
  while (!load->isDone()) {
    // The last test shuts this block once activation is allowed, so the prompt and the input
    // category are not handled again.
    if (load->progress() >= 0.9f && TimeUntilSceneChange <= 0 && !load->allowActivation) {
      if (ContinueCanvas) ContinueCanvas->alpha = 1;
      if ((_player && _player->GetAnyButtonDown()) || forceContinue) {
        if (_player) _player->SetCategoryEnabled(INTRO_MAP_CATEGORY_INDEX, false);
        load->allowActivation = true;
      }
    }
    co_await NextFrame();
  }
}

}  // namespace hadal
