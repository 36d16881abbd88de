/*
 * Paints small RGBA pictures by name, computing each pixel from its coordinates alone, so a name
 * gives the same picture every time. Make picks the painter and Fill runs it over the pixels;
 * names that are not patterns of this code go to SurfaceTextures. Has and Names answer from the
 * kPatterns list without painting anything, so that list and the branches of Make must agree.
 */
#include "engine/render/BuiltinTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/render/SurfaceTextures.h"

namespace hadal {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Calls color(x, y) row by row and packs the results without padding: in a picture 4 wide, pixel
// (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
template <class F>
Image8 Fill(int w, int h, F&& color) {
  Image8 img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba c = color(x, y);
      std::copy(c.begin(), c.end(),
                img.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * w + x) * 4);
    }
  return img;
}

// Scatters neighbouring pixels to unrelated values from 0 to 255. The arithmetic is unsigned, so
// its overflow wraps in a defined way.
std::uint8_t Hash(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<std::uint8_t>(h >> 24);
}

Image8 TestCard() {
  // Seven bars left to right over a dark strip, a black notch in the top-left corner.
  static const Rgba bars[7] = {{255, 255, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255},
                               {0, 255, 0, 255},     {255, 0, 255, 255}, {255, 0, 0, 255},
                               {0, 0, 255, 255}};
  return Fill(112, 64, [](int x, int y) {
    // Row 0 is the bottom of the picture, so the notch at the top has the high y. The 112 pixels
    // make seven bars of 16, and x / 16 stays within 0-6.
    if (x < 8 && y >= 56) return Rgba{0, 0, 0, 255};
    if (y < 12) return Rgba{16, 16, 16, 255};
    return bars[x / 16];
  });
}

constexpr std::array<const char*, 9> kPatterns{"white",    "black", "grey", "checker", "static",
                                               "testcard", "dot",   "ring", "disc"};

// A circle on a transparent square, its edge smoothed over about a pixel: a filled one, or
// a band of `band` (a fraction of the radius) inside its rim. The touch pads are drawn with
// them.
Image8 Circle(float band) {
  constexpr int kSize = 96;
  return Fill(kSize, kSize, [band](int x, int y) {
    const float half = kSize / 2.0f;
    // Pixel centres map to -1..1, so d is 1 at the rim; edge is 1.5 pixels in the same units,
    // 0.03125.
    const float dx = (static_cast<float>(x) + 0.5f) / half - 1;
    const float dy = (static_cast<float>(y) + 0.5f) / half - 1;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float edge = 1.5f / half;
    float a = std::clamp((1 - d) / edge, 0.0f, 1.0f);
    // Fades the inside out too: for a band of 0.12, alpha is 0 up to d = 0.88 and full from about
    // 0.911. A band of 0 skips this and leaves a filled disc.
    if (band > 0) a *= std::clamp((d - (1 - band)) / edge, 0.0f, 1.0f);
    return Rgba{255, 255, 255, static_cast<std::uint8_t>(a * 255)};
  });
}

}  // namespace

bool BuiltinTextures::Has(const std::string& name) {
  for (const char* n : kPatterns)
    if (name == n) return true;
  return SurfaceTextures::Has(name);
}

std::vector<std::string> BuiltinTextures::Names() {
  std::vector<std::string> names = SurfaceTextures::Names();  // the costliest to paint
  names.insert(names.end(), kPatterns.begin(), kPatterns.end());
  return names;
}

std::optional<Image8> BuiltinTextures::Make(const std::string& name) {
  if (name == "white") return Fill(4, 4, [](int, int) { return Rgba{255, 255, 255, 255}; });
  if (name == "black") return Fill(4, 4, [](int, int) { return Rgba{0, 0, 0, 255}; });
  if (name == "grey") return Fill(4, 4, [](int, int) { return Rgba{128, 128, 128, 255}; });
  if (name == "checker")
    return Fill(64, 64, [](int x, int y) {
      // Squares are 8 pixels wide, eight to a side; the even number lets the pattern continue
      // unbroken when repeated.
      const bool on = ((x / 8) + (y / 8)) % 2 == 0;
      return on ? Rgba{200, 200, 200, 255} : Rgba{60, 60, 60, 255};
    });
  if (name == "static")
    return Fill(160, 120, [](int x, int y) {
      // Grey runs from 40 to 190, with blue 12 higher for a cold tint.
      const std::uint8_t v = static_cast<std::uint8_t>(40 + Hash(x, y) * 150 / 255);
      return Rgba{v, v, static_cast<std::uint8_t>(std::min(255, v + 12)), 255};
    });
  if (name == "testcard") return TestCard();
  if (auto surface = SurfaceTextures::Make(name)) return surface;
  if (name == "ring") return Circle(0.12f);
  if (name == "disc") return Circle(0);
  if (name == "dot")
    return Fill(32, 32, [](int x, int y) {
      const float dx = (static_cast<float>(x) + 0.5f) / 16 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / 16 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Squaring makes the spot fall off softly: halfway out, alpha is 0.25, stored as 63. Beyond
      // the rim it must be cut to 0, since the square would grow again.
      const float a = d >= 1 ? 0 : (1 - d) * (1 - d);
      return Rgba{255, 255, 255, static_cast<std::uint8_t>(a * 255)};
    });
  return std::nullopt;
}

}  // namespace hadal
