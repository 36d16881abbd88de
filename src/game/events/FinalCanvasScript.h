// The end screen ("EndCanvas"): once the final sequence has made it fully opaque, its panels
// come one after another, each fading in, staying, and fading out; after the last one the game
// goes back to the menu.
#pragma once

#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

class UIGroup;

class FinalCanvasScript : public Component {
  HADAL_COMPONENT(FinalCanvasScript)
 public:
  std::vector<Ref<UIGroup>> Groups;
  std::vector<float> Times;      // seconds each panel stays fully shown
  std::vector<float> FadeTimes;  // each panel's fade speed, opacity per second, in and out
  Ref<UIGroup> EndCanvas;

  void OnFrame() override;

  static void Declare(Declaration<FinalCanvasScript>& d);

 private:
  float MyTimer = 0;  // seconds the current panel has been fully shown
  int CurrentGroup = 0;
};

}  // namespace hadal
