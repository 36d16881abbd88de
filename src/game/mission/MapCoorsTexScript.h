// Keeps the node coordinates text beside the chart cursor, after everything else has moved.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class MapCoorsTexScript : public Component {
  HADAL_COMPONENT(MapCoorsTexScript)
 public:
  Ref<SceneObject> cursorHitbox;
  Vec3 _textOffset{20, 20, 0};

  void OnEndOfFrame() override;

  static void Declare(Declaration<MapCoorsTexScript>& d) {
    d.field("cursorHitbox", &MapCoorsTexScript::cursorHitbox)
        .field("_textOffset", &MapCoorsTexScript::_textOffset);
  }
};

}  // namespace hadal
