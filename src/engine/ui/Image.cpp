/*
 * Declares the image's fields for scene data; enabled goes through a getter and setter, so a write
 * runs setEnabled.
 */
#include "platform/ui/Image.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(Image);

void Image::Declare(Declaration<Image>& d) {
  d.property<bool>(
       "enabled", [](const Image& i) { return i.enabled(); },
       [](Image& i, bool e) { i.setEnabled(e); })
      .field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("texture", &Image::texture)
      .field("preserveAspect", &Image::preserveAspect)
      .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace hadal
