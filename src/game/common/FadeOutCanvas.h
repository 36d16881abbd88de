// Fades its own UI group in, in real time, so it also runs while the game is frozen: from its
// first frame it adds unscaled frame time x FADE_SPEED to the alpha until it reaches exactly 1
// (a third of a second from 0). Screens leading out of a scene start inactive with one of
// these; their callers activate them and wait for alpha 1.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

class FadeOutCanvas : public Component {
  HADAL_COMPONENT(FadeOutCanvas)
 public:
  static constexpr float FADE_SPEED = 3.0f;

  void OnCreate() override;
  void OnFirstFrame() override;
  UIGroup* group() const { return group_.get(); }

  static void Declare(Declaration<FadeOutCanvas>&) {}

 private:
  Routine FadeIn();
  Ref<UIGroup> group_;
};

}  // namespace hadal
