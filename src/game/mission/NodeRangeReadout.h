// The navigation assist's line on the nav repeater, under FIX: while the player has the assist
// on, the range and bearing from the vessel to the node whose fix is held ("087 045": metres
// over the chart, then the heading that points the bow at it), worked out every frame from the
// vessel's position, so the pilot can steer on the numbers alone instead of by dead reckoning.
// "--- ---" while no fix is held. With the assist off (the default) the line and its label are
// blank and the survey is flown as before. The option is read every frame, so a change on the
// options page shows at once.
#pragma once

#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class NodeFixReadout;

class NodeRangeReadout : public Component {
  HADAL_COMPONENT(NodeRangeReadout)
 public:
  Ref<NodeFixReadout> Fix;  // whose held node is the target
  Ref<SceneObject> Sub;     // the vessel, "FakeSub"
  Ref<TextElement> Text;
  Ref<TextElement> Label;
  std::string LabelText = "R/B";

  static constexpr const char* NO_TARGET = "--- ---";

  // The line for a vessel at chart position `from` and a node at `to`.
  static std::string RangeText(Vec2 from, Vec2 to);

  // At the end of the frame, after the fix line has taken up the node last read.
  void OnEndOfFrame() override;

  static void Declare(Declaration<NodeRangeReadout>& d);
};

}  // namespace hadal
