#include "game/mission/NodeRangeReadout.h"

#include <cmath>

#include "game/common/NumberFormat.h"
#include "game/common/PlayerOptions.h"
#include "game/common/RelativeDirection.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeFixReadout.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(NodeRangeReadout);

void NodeRangeReadout::Declare(Declaration<NodeRangeReadout>& d) {
  d.field("Fix", &NodeRangeReadout::Fix)
      .field("Sub", &NodeRangeReadout::Sub)
      .field("Text", &NodeRangeReadout::Text)
      .field("Label", &NodeRangeReadout::Label)
      .field("LabelText", &NodeRangeReadout::LabelText);
}

// Chart x is the world x and chart y the world z; the bearing is the heading the nav panel
// shows when the bow points at the node.
std::string NodeRangeReadout::RangeText(Vec2 from, Vec2 to) {
  const float range = std::hypot(to.x - from.x, to.y - from.y);
  const float bearing = BearingFromTo({from.x, 0, from.y}, {to.x, 0, to.y});
  // Rounded to a whole degree, a bearing a hair under 360 reads 000, as the compass does.
  const float shown = std::round(bearing) >= 360 ? 0 : bearing;
  return FormatNumber(range, "000") + " " + FormatNumber(shown, "000");
}

void NodeRangeReadout::OnEndOfFrame() {
  const bool on = OptionsInForce::current.navAssist;
  if (Label && Label->text != (on ? LabelText : "")) Label->text = on ? LabelText : "";
  if (!Text) return;
  std::string want;
  if (on) {
    const MapMarkerScript* node = Fix ? Fix->Held.get() : nullptr;
    if (node && Sub) {
      const Vec3 p = Sub->transform().position();
      want = RangeText({p.x, p.z}, node->MyCoors);
    } else {
      want = NO_TARGET;
    }
  }
  if (Text->text != want) Text->text = want;
}

}  // namespace hadal
