// A UI text: a string shown on a canvas (screen overlay or a world-space panel in the cabin).
#pragma once

#include <string>

#include "platform/SceneObject.h"

namespace hadal {

class TextElement : public Component {
  HADAL_COMPONENT(TextElement)
 public:
  std::string text;
  float fontSize = 24;
  Color color{1, 1, 1, 1};
  // "left", "center" or "right".
  std::string alignment = "left";
  // "sans" or "mono" (the instruments and the terminal).
  std::string font = "sans";

  static void Declare(Declaration<TextElement>& d) {
    d.field("text", &TextElement::text)
        .field("fontSize", &TextElement::fontSize)
        .field("color", &TextElement::color)
        .field("alignment", &TextElement::alignment)
        .field("font", &TextElement::font);
  }
};

}  // namespace hadal
