// The end screen ("EndCanvas"): once the final sequence has made it fully opaque, its panels
// come one after another, each fading in, staying, and fading out; after the last one the game
// goes back to the menu. One panel tells what the survey's log holds: its line is written when
// the screen comes up, from the node manager's markers, because the ending arms before the last
// picture and a player may reach it with a node still open.
#pragma once

#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

class NodeManagerScript;
class TextElement;
class UIGroup;

class FinalCanvasScript : public Component {
  HADAL_COMPONENT(FinalCanvasScript)
 public:
  std::vector<Ref<UIGroup>> Groups;
  std::vector<float> Times;      // seconds each panel stays fully shown
  std::vector<float> FadeTimes;  // each panel's fade speed, opacity per second, in and out
  Ref<UIGroup> EndCanvas;
  Ref<NodeManagerScript> Nodes;  // found by its object's name when the scene leaves it empty
  Ref<TextElement> LogLine;      // the words about the chart, on the panel that tells of it
  std::string AllLoggedText;     // every node ticked off
  // some still open: "{logged}" and "{total}" are replaced by the counts
  std::string SomeLoggedText;

  void OnFirstFrame() override;
  void OnFrame() override;
  // The chart's words for what the log holds now.
  std::string LogWords() const;

  static void Declare(Declaration<FinalCanvasScript>& d);

 private:
  float MyTimer = 0;  // seconds the current panel has been fully shown
  int CurrentGroup = 0;
  bool WroteLog = false;
};

}  // namespace hadal
