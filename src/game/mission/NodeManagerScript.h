// "NodeManager": the survey's bookkeeping. The external camera reports every finished picture
// here with the sub's map position (world x, z) and heading; the first node whose position and
// heading the picture meets is ticked off, and a miss is explained by the nearest open node,
// both in one judgement over the nodes gathered on the first frame. While the sub closes in on
// the last open node, the manager arms the creature's final approach.
#pragma once

#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

class MapMarkerScript;
class MonsterModelTriggerScript;
class SubController;

class NodeManagerScript : public Component {
  HADAL_COMPONENT(NodeManagerScript)
 public:
  // The nodes' markers in scene order of the node objects (the tag search's order), so that
  // where two nodes overlap the one listed first in the scene takes the picture.
  std::vector<Ref<MapMarkerScript>> NodeLibrary;
  float PositionError = 0;  // world units, bound included
  float AngleError = 0;     // degrees, bound included, no wrap-around at 360
  // The heading comes back through the sub's rotation a few millionths off what the panel
  // shows (038.00 read as 38.000004): the bounds hold with this much slack, far below anything
  // a pilot can steer, so a picture the panel shows on the bound meets the node.
  static constexpr float kAngleSlack = 1e-3f;
  Ref<MonsterModelTriggerScript> Monster;
  Ref<SubController> SMan;

  void GetNodes();
  // What a picture at `pos` facing `a` does. It completes `node` (an index into NodeLibrary, -1
  // for none); a picture that completes none is told by the nearest open node: its number
  // (`nearest`, 1 for the first in the library, 0 when every node is done) and whether the sub
  // stood too far from it or only faced the wrong way.
  struct Judgement {
    int node = -1;
    int nearest = 0;
    bool tooFar = false;
  };
  Judgement Judge(Vec2 pos, float a) const;
  // The index of the node a picture completes, or -1 (the judgement's first half).
  int CheckNodes(Vec2 pos, float a) const { return Judge(pos, a).node; }
  // Judges the picture and ticks off the node it completes.
  Judgement TakePicture(Vec2 pos, float a);
  // True when the picture completed a node.
  bool PictureTaken(Vec2 pos, float a) { return TakePicture(pos, a).node >= 0; }
  void CheckForFinal(Vec2 pos);

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<NodeManagerScript>& d);
};

}  // namespace hadal
