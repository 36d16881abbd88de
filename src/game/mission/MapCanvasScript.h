// Marks the map panel's root. It has no fields and does nothing.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class MapCanvasScript : public Component {
  HADAL_COMPONENT(MapCanvasScript)
 public:
  static void Declare(Declaration<MapCanvasScript>&) {}
};

}  // namespace hadal
