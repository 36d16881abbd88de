// Lays out a text element in its rectangle: lines broken at "\n" and, when wrapping, between
// words that would run past the width; each line aligned left, centred or right; the block
// placed at the top, middle or bottom. Positions are in the rectangle's units with y up, as
// pen positions on each glyph's baseline. The GL renderer turns them into glyph quads; tests
// read them directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace hadal {

class FontFace;

struct PlacedGlyph {
  std::uint32_t codepoint = 0;
  float x = 0;  // pen position on the baseline
  float y = 0;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;
  float height = 0;  // from the first line's top to the last line's bottom
};

struct TextStyle {
  float size = 24;
  std::string alignment = "left";
  std::string verticalAlignment = "top";
  bool wrap = true;
  float lineSpacing = 1;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

TextBlock LayoutText(const FontFace& face, const std::string& text, const TextStyle& style,
                     const UiRect& rect);

}  // namespace hadal
