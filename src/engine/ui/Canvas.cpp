/*
 * Works out how many pixels one canvas unit covers, and declares the canvas's settings by name,
 * refusing an unknown renderMode.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace hadal {

HADAL_REGISTER_COMPONENT(Canvas);

float Canvas::ScaleFor(Vec2 screen) const {
  // A zero or negative size has no usable logarithm, so the scale falls back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  const float lw = std::log2(screen.x / referenceResolution.x);
  const float lh = std::log2(screen.y / referenceResolution.y);
  // The smaller ratio lets the whole reference area fit: 1280x720 on a 2560x720 screen gives 1,
  // not 2.
  if (fitWhole) return std::exp2(std::min(lw, lh));
  const float m = Clamp01(matchWidthOrHeight);
  // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at an even match
  // give 1, where a plain average would give 1.25.
  return std::exp2(LerpF(lw, lh, m));
}

void Canvas::Declare(Declaration<Canvas>& d) {
  d.property<bool>(
       "enabled", [](const Canvas& c) { return c.enabled(); },
       [](Canvas& c, bool e) { c.setEnabled(e); })
      .property<std::string>(
          "renderMode",
          [](const Canvas& c) { return std::string(c.isWorldSpace() ? "world" : "screen"); },
          [](Canvas& c, std::string m) {
            if (m == "screen") {
              c.renderMode = CanvasMode::Screen;
            } else if (m == "world") {
              c.renderMode = CanvasMode::World;
            } else {
              throw FieldError("a canvas's renderMode is \"screen\" or \"world\"");
            }
          })
      .field("sortOrder", &Canvas::sortOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("fitWhole", &Canvas::fitWhole);
}

}  // namespace hadal
