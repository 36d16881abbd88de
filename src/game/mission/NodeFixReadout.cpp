/*
 * Remembers the last open marker the cursor selected and writes its fix to a text. The reference
 * outlives the selection, so moving the cursor away does not blank the readout.
 */
#include "game/mission/NodeFixReadout.h"

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/common/NumberFormat.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeManagerScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(NodeFixReadout);

void NodeFixReadout::Declare(Declaration<NodeFixReadout>& d) {
  d.field("Nodes", &NodeFixReadout::Nodes)
      .field("Text", &NodeFixReadout::Text)
      .field("Held", &NodeFixReadout::Held);
}

std::string NodeFixReadout::FixText(Vec2 coors, float angle) {
  return FormatNumber(coors.x, "000") + " " + FormatNumber(coors.y, "000") + " " +
         FormatNumber(angle, "000");
}

void NodeFixReadout::OnFirstFrame() {
  if (!Nodes)
    Nodes = FindComponentIncludingInactive<NodeManagerScript>(world(), ObjectName::NodeManager);
}

void NodeFixReadout::OnEndOfFrame() {
  // When nothing is selected Held is left as it is; if several open markers are selected, the last
  // in the library wins.
  if (const NodeManagerScript* nodes = Nodes.get())
    for (const Ref<MapMarkerScript>& m : nodes->NodeLibrary)
      if (m && m->IsMarkerSelected && !m->Status) Held = m;
  // Checked after the scan, so a node done since it was held gives way to NO_FIX in this same
  // pass.
  if (Held && Held->Status) Held = nullptr;
  if (!Text) return;
  const std::string want = Held ? FixText(Held->MyCoors, Held->MyAngle) : NO_FIX;
  if (Text->text != want) Text->text = want;
}

}  // namespace hadal
