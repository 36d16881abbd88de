// "NodeManager": the survey's node check. The external camera reports every finished picture
// here with the sub's position on the map (world x, z) and its heading in degrees.
//
// So far only the report is taken; matching it against the target nodes comes with the nodes.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class NodeManagerScript : public Component {
  HADAL_COMPONENT(NodeManagerScript)
 public:
  // Marks the node that a picture at `pos` facing `a` completes, if any; true when one did.
  virtual bool PictureTaken(Vec2 pos, float a);

  static void Declare(Declaration<NodeManagerScript>& d) {
    d.operation("PictureTaken", &NodeManagerScript::PictureTaken);
  }
};

}  // namespace hadal
