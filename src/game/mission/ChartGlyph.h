// Small pictures the survey instruments draw for themselves: the chart's markers, the check
// mark, the cursor's cross hair, rounded key caps. The component puts its picture into the
// Image on its object when it is created; the image's colour tints it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

// White RGBA pixels with the shape in the alpha channel, `size` a side, edges smoothed.
// Shapes: "disc", "ring", "tick", "cross", "diamond", "roundrect"; anything else is blank.
std::vector<std::uint8_t> GlyphPixels(const std::string& shape, int size);

class ChartGlyph : public Component {
  HADAL_COMPONENT(ChartGlyph)
 public:
  std::string shape = "disc";
  int size = 64;

  void OnCreate() override;

  static void Declare(Declaration<ChartGlyph>& d) {
    d.field("shape", &ChartGlyph::shape).field("size", &ChartGlyph::size);
  }
};

}  // namespace hadal
