// Switches one scene object by one node's state: with `Reverse` false the object is there once
// the node is done (a logged beacon), with `Reverse` true it is there until then (the node's
// search light, a blocker that clears the way once the node is photographed).
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class MapMarkerScript;
class NodeScript;

class SetBasedOnNode : public Component {
  HADAL_COMPONENT(SetBasedOnNode)
 public:
  Ref<NodeScript> Node;
  Ref<SceneObject> Object;
  Ref<MapMarkerScript> Marker;
  bool Reverse = false;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<SetBasedOnNode>& d);
};

}  // namespace hadal
