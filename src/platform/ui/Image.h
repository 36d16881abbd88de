// A filled rectangle on a canvas: its colour times a picture. `texture` (a raw texture such
// as a render target or a picture made by code) wins over `sprite` (a named picture asset);
// with neither it is a plain colour. `raycastTarget` makes it catch pointer presses, so that a
// panel on top shields what lies beneath it.
#pragma once

#include "platform/SceneObject.h"
#include "platform/render/Texture.h"

namespace hadal {

class Image : public Component {
  HADAL_COMPONENT(Image)
 public:
  Color color{1, 1, 1, 1};
  Texture sprite;
  Texture texture;
  bool preserveAspect = false;
  bool raycastTarget = true;

  // The picture it shows (texture, else sprite), possibly empty.
  const Texture& picture() const { return texture ? texture : sprite; }

  static void Declare(Declaration<Image>& d);
};

}  // namespace hadal
