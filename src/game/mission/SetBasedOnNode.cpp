/*
 * Every physics step turns a marker's status into the active flag of one object; the marker may
 * come from a node.
 */
#include "game/mission/SetBasedOnNode.h"

#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeScript.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(SetBasedOnNode);

void SetBasedOnNode::Declare(Declaration<SetBasedOnNode>& d) {
  d.field("Node", &SetBasedOnNode::Node)
      .field("Object", &SetBasedOnNode::Object)
      .field("Marker", &SetBasedOnNode::Marker)
      .field("Reverse", &SetBasedOnNode::Reverse);
}

void SetBasedOnNode::OnFirstFrame() {
  // A set Node replaces the declared Marker, once, before the polling relies on it.
  if (Node) Marker = Node->MyMarker;
}

void SetBasedOnNode::OnPhysicsStep() {
  if (!Marker || !Object) return;
  const bool active = Marker->Status != Reverse;
  if (Object->activeSelf() != active) Object->SetActive(active);
}

}  // namespace hadal
