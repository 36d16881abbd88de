// "NodeManager": the survey's bookkeeping. The external camera reports every finished picture
// here with the sub's map position (world x, z) and heading; the first node whose position and
// heading the picture meets is ticked off. While the sub closes in on the last open node, the
// manager arms the creature's final approach.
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
  Ref<MonsterModelTriggerScript> Monster;
  Ref<SubController> SMan;

  void GetNodes();
  // The index into NodeLibrary of the node a picture at `pos` facing `a` completes, or -1.
  int CheckNodes(Vec2 pos, float a);
  // Ticks off the node the picture completes; true when one did.
  bool PictureTaken(Vec2 pos, float a);
  void CheckForFinal(Vec2 pos);
  // Why a picture at `pos` facing `a` took no node, told by the nearest open node: its number
  // (1 for the first in the library, 0 when every node is done) and whether the sub stood too
  // far from it or only faced the wrong way.
  struct Miss {
    int node = 0;
    bool tooFar = false;
  };
  Miss WhyMissed(Vec2 pos) const;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Declare(Declaration<NodeManagerScript>& d);
};

}  // namespace hadal
