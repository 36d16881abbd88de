#include "game/mission/ChartGlyph.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ChartGlyph);

namespace {

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float t = Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
  const float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
  return std::sqrt(dx * dx + dy * dy);
}

enum class Shape { Disc, Ring, Tick, Cross, Diamond, RoundRect, Blank };

Shape ShapeNamed(const std::string& name) {
  if (name == "disc") return Shape::Disc;
  if (name == "ring") return Shape::Ring;
  if (name == "tick") return Shape::Tick;
  if (name == "cross") return Shape::Cross;
  if (name == "diamond") return Shape::Diamond;
  if (name == "roundrect") return Shape::RoundRect;
  return Shape::Blank;
}

// Signed distance (negative inside) in units of the glyph's half size, for a point in -1..1.
// The shape is named once per picture, not once per pixel: a dive's chart and desk draw dozens
// of these pictures while the scene loads.
float ShapeDistance(Shape shape, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  switch (shape) {
    case Shape::Disc:
      return r - 0.9f;
    case Shape::Ring:
      return std::fabs(r - 0.78f) - 0.14f;
    case Shape::Tick:
      return std::min(SegmentDistance(x, y, -0.7f, 0.05f, -0.2f, -0.5f),
                      SegmentDistance(x, y, -0.2f, -0.5f, 0.75f, 0.65f)) -
             0.16f;
    case Shape::Cross: {
      const float arms = std::min(std::max(std::fabs(x) - 0.95f, std::fabs(y) - 0.07f),
                                  std::max(std::fabs(y) - 0.95f, std::fabs(x) - 0.07f));
      // A gap in the middle keeps the point under the cross hair visible.
      return std::max(arms, 0.22f - r);
    }
    case Shape::Diamond:
      return std::fabs(x) + std::fabs(y) - 0.85f;
    case Shape::RoundRect: {
      const float qx = std::fabs(x) - 0.75f, qy = std::fabs(y) - 0.75f;
      const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - 0.2f;
    }
    case Shape::Blank:
      break;
  }
  return 1;
}

}  // namespace

std::vector<std::uint8_t> GlyphPixels(const std::string& shape, int size) {
  size = std::clamp(size, 4, 512);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size) * 4, 255);
  const float half = static_cast<float>(size) / 2;
  const Shape named = ShapeNamed(shape);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f - half) / half;
      const float v = (static_cast<float>(y) + 0.5f - half) / half;
      // One pixel of soft edge.
      const float coverage = Clamp01(0.5f - ShapeDistance(named, u, v) * half);
      px[(static_cast<std::size_t>(y * size + x)) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  return px;
}

void ChartGlyph::OnCreate() {
  if (Image* image = object().GetComponent<Image>())
    image->texture = Texture::FromPixels(std::clamp(size, 4, 512), std::clamp(size, 4, 512),
                                         GlyphPixels(shape, size), "glyph " + shape);
}

}  // namespace hadal
