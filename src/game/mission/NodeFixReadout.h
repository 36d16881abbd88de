// The fix of the node last read on the chart, kept on the nav repeater by the steering desk:
// "174 150 010" (chart x, chart y, the bearing to face) from the moment the chart's cursor
// rests on an open node until that node is logged, then "--- --- ---". The pilot steers toward
// it by comparing it with X, Y and HDG above it, without opening the chart again; no range or
// bearing is worked out for them.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class MapMarkerScript;
class NodeManagerScript;

class NodeFixReadout : public Component {
  HADAL_COMPONENT(NodeFixReadout)
 public:
  Ref<NodeManagerScript> Nodes;  // found by its object's name when the scene leaves it empty
  Ref<TextElement> Text;
  Ref<MapMarkerScript> Held;  // the node whose fix is shown; empty for none

  static constexpr const char* NO_FIX = "--- --- ---";

  // The fix as the repeater shows it, from a node's chart position and bearing.
  static std::string FixText(Vec2 coors, float angle);

  void OnFirstFrame() override;
  // At the end of the frame, after the chart's cursor has tested the markers.
  void OnEndOfFrame() override;

  static void Declare(Declaration<NodeFixReadout>& d);
};

}  // namespace hadal
