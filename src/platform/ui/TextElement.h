// A UI text: a string shown on a canvas (screen overlay or a world-space panel in the cabin).
// Lines break at "\n" and, when `wrap` is on, between words that would run past the element's
// width. Sizes are in canvas units.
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
  // "sans", "sans-bold" (the labels engraved on the cabin's plates, which must read at the low
  // render scale) or "mono" (the instruments and the terminal).
  std::string font = "sans";
  // "top", "middle" or "bottom".
  std::string verticalAlignment = "top";
  bool wrap = true;
  float lineSpacing = 1;  // times the font's own line height

  static void Declare(Declaration<TextElement>& d) {
    d.field("text", &TextElement::text)
        .field("fontSize", &TextElement::fontSize)
        .field("color", &TextElement::color)
        .property<std::string>(
            "alignment", [](const TextElement& t) { return t.alignment; },
            [](TextElement& t, const std::string& a) {
              if (a != "left" && a != "center" && a != "right")
                throw FieldError("alignment is \"left\", \"center\" or \"right\"");
              t.alignment = a;
            })
        .property<std::string>(
            "font", [](const TextElement& t) { return t.font; },
            [](TextElement& t, const std::string& f) {
              if (f != "sans" && f != "sans-bold" && f != "mono")
                throw FieldError("font is \"sans\", \"sans-bold\" or \"mono\"");
              t.font = f;
            })
        .property<std::string>(
            "verticalAlignment", [](const TextElement& t) { return t.verticalAlignment; },
            [](TextElement& t, const std::string& a) {
              if (a != "top" && a != "middle" && a != "bottom")
                throw FieldError("verticalAlignment is \"top\", \"middle\" or \"bottom\"");
              t.verticalAlignment = a;
            })
        .field("wrap", &TextElement::wrap)
        .field("lineSpacing", &TextElement::lineSpacing)
        .property<bool>(
            "enabled", [](const TextElement& t) { return t.enabled(); },
            [](TextElement& t, bool e) { t.setEnabled(e); });
  }
};

}  // namespace hadal
