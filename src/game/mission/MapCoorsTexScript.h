// Keeps the node coordinates text beside the chart cursor, after everything else has moved.
// While it shows a fix, `Backing` (an image under the text) darkens the chart behind it at
// `BackingAlpha`, so the figures stay readable over a neighbouring node's ring.
#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

namespace hadal {

class MapCoorsTexScript : public Component {
  HADAL_COMPONENT(MapCoorsTexScript)
 public:
  Ref<SceneObject> cursorHitbox;
  Vec3 _textOffset{20, 20, 0};
  Ref<Image> Backing;
  float BackingAlpha = 0.8f;

  void OnEndOfFrame() override;

  static void Declare(Declaration<MapCoorsTexScript>& d) {
    d.field("cursorHitbox", &MapCoorsTexScript::cursorHitbox)
        .field("_textOffset", &MapCoorsTexScript::_textOffset)
        .field("Backing", &MapCoorsTexScript::Backing)
        .field("BackingAlpha", &MapCoorsTexScript::BackingAlpha);
  }
};

}  // namespace hadal
