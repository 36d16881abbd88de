/*
 * Paints the built-in surface pictures from arithmetic and seeded noise. Make finds a name in
 * kEntries and calls its maker; the maker builds its noise once, then hands Paint a function that
 * gives each pixel's colour, which Paint rounds to bytes. The seeds are constants, so a name gives
 * the same picture on each call. Noise wraps at the picture's edges, so patterns made from it
 * alone meet when tiled. Inside a colour function later layers cover earlier ones, and an early
 * return keeps the remaining layers off that pixel.
 */
#include "engine/render/SurfaceTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace hadal {

namespace {

struct Rgbf {
  float r = 0, g = 0, b = 0, a = 1;
};

// Blends alpha along with the colour. t is not clamped, so callers keep it in 0..1.
Rgbf Mix(Rgbf x, Rgbf y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

// Brightens or darkens without touching alpha. Results may pass 1; Byte clamps them at the end.
Rgbf Scale(Rgbf c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// The edges must differ, as their difference is the divisor. Callers wanting a falling ramp write
// 1 - SmoothStep.
float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Clamping first makes over-bright highlights saturate at 255 instead of overflowing the byte.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Every pixel from `color(u, v)`, u and v the pixel's centre in 0..1 (v up, row 0 at the
// bottom as GL keeps pictures), and its whole-pixel place for patterns laid out in pixels.
template <class F>
Image8 Paint(int w, int h, F&& color) {
  Image8 img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // Advances four bytes a pixel in the same order as the loops, so rows must stay outermost.
  std::size_t i = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The half pixel keeps u strictly inside 0..1: at width 128 it runs from about 0.004 to
      // 0.996.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      const Rgbf c = color(u, v, x, y);
      img.rgba[i++] = Byte(c.r);
      img.rgba[i++] = Byte(c.g);
      img.rgba[i++] = Byte(c.b);
      img.rgba[i++] = Byte(c.a);
    }
  return img;
}

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// The top 24 bits over 2^24 - 1 give 0 to 1 inclusive, with no rounding when the integer becomes a
// float.
float Random01(int x, int y, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) >> 8) / 16777215.0f;
}

// The remainder of a negative number is negative or zero in C++, so n is added and the remainder
// taken again: -1 with n = 8 gives 7. n must be positive.
int Wrap(int i, int n) {
  return ((i % n) + n) % n;
}

// Value noise in 0..1 on a lattice of cx x cy cells across the picture, wrapping at its edges.
// The lattice is drawn once, so a pixel costs four look-ups.
class Noise {
 public:
  Noise(int cx, int cy, std::uint32_t seed)
      : cx_(cx), cy_(cy), values_(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy)) {
    for (int j = 0; j < cy; ++j)
      for (int i = 0; i < cx; ++i) values_[Index(i, j)] = Random01(i, j, seed);
  }
  // Blends the four lattice values around the point. With 4 cells, u = 0.95 lies at x = 3.8,
  // between columns 3 and 4; At wraps 4 to column 0, which is what joins the right edge to the
  // left.
  float operator()(float u, float v) const {
    const float x = u * static_cast<float>(cx_), y = v * static_cast<float>(cy_);
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = SmoothStep(0, 1, x - fx), ty = SmoothStep(0, 1, y - fy);
    const float a = At(x0, y0), b = At(x0 + 1, y0), c = At(x0, y0 + 1), d = At(x0 + 1, y0 + 1);
    const float bottom = a + (b - a) * tx, top = c + (d - c) * tx;
    return bottom + (top - bottom) * ty;
  }

 private:
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(cx_) +
           static_cast<std::size_t>(i);
  }
  float At(int i, int j) const { return values_[Index(Wrap(i, cx_), Wrap(j, cy_))]; }
  int cx_, cy_;
  std::vector<float> values_;
};

// Octaves of Noise, each twice as fine and half as strong, in 0..1.
class Fractal {
 public:
  // Doubling whole cell counts keeps every octave wrapping at the picture's edge: 4 cells with 3
  // octaves gives 4, 8 and 16. At least one octave is needed, or the weight divided by later is
  // zero.
  Fractal(int cx, int cy, int octaves, std::uint32_t seed) {
    for (int o = 0; o < octaves; ++o)
      octaves_.emplace_back(cx << o, cy << o, seed + static_cast<std::uint32_t>(o) * 101u);
  }
  float operator()(float u, float v) const {
    float sum = 0, weight = 0, amp = 1;
    for (const Noise& n : octaves_) {
      sum += amp * n(u, v);
      weight += amp;
      amp *= 0.5f;
    }
    return sum / weight;
  }

 private:
  std::vector<Noise> octaves_;
};

// Worn paint over steel: the paint's own mottling, chipped spots where the wear (0..1, more
// near edges) lets the steel show, and a little grime.
class WornPaint {
 public:
  explicit WornPaint(std::uint32_t seed)
      : mottle_(4, 4, 3, seed), chips_(32, 32, 2, seed + 7), grime_(3, 6, 2, seed + 13) {}
  // Wear lowers the noise level at which paint chips: at 0 chips begin at 0.86, at 1 already at
  // 0.70, and 0.03 higher the steel shows fully. Grime goes on last, so it darkens paint and bare
  // steel alike.
  Rgbf operator()(float u, float v, Rgbf paint, float wear) const {
    Rgbf c = Scale(paint, 0.88f + 0.24f * mottle_(u, v));
    const float edge = 0.86f - 0.16f * wear;
    const float bare = SmoothStep(edge, edge + 0.03f, chips_(u, v));
    c = Mix(c, Rgbf{0.40f, 0.37f, 0.34f}, 0.85f * bare);
    return Scale(c, 1.0f - 0.18f * SmoothStep(0.5f, 0.85f, grime_(u, v)));
  }

 private:
  Fractal mottle_, chips_, grime_;
};

constexpr Rgbf kRust{0.45f, 0.22f, 0.09f};
constexpr Rgbf kLightPaint{0.80f, 0.81f, 0.78f};

// The order of layers decides what wins: rust lies over paint, the seam groove returns before any
// rivet is tested, and a rivet's dome returns over the rust.
Image8 HullPlate() {
  constexpr int kSize = 256, kRivetStep = 32, kRivetInset = 11;
  constexpr float kRivetRadius = 3.6f;
  const WornPaint paint(11);
  // With a single cell vertically both lattice rows wrap to the same one, so the bloom varies only
  // along the seam.
  const Noise rustBloom(16, 1, 19);
  std::vector<Noise> wobbles;
  // One wobble for each of the 8 rivet columns, built here so that no lattice is drawn again per
  // pixel.
  for (int k = 0; k < kSize / kRivetStep; ++k)
    wobbles.emplace_back(1, 8, 29 + static_cast<std::uint32_t>(k));
  return Paint(kSize, kSize, [&](float u, float v, int x, int y) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float edge = std::min({px, py, kSize - px, kSize - py});
    Rgbf c = paint(u, v, kLightPaint, 1.0f - SmoothStep(0, 40, edge));
    // Rust runs down from some rivets of the top row.
    const int k = std::clamp(static_cast<int>(px / kRivetStep), 0, kSize / kRivetStep - 1);
    // The centre of this pixel's rivet column: px = 70 gives k = 2 and rx = 80.
    const float rx = static_cast<float>(k * kRivetStep + kRivetStep / 2);
    // Rows count upward, so the distance below the top rivet row (y = 245) is positive for pixels
    // under it.
    const float below = (kSize - kRivetInset) - py;
    // Drawn from the column number, not the pixel, so a whole streak agrees on its length (40 to
    // 150 pixels) and on whether it exists.
    const float len = 40 + 110 * Random01(k, 0, 23);
    // The limit of 9 does not clip a streak: the wobble shifts it by at most 1.5 and its half
    // width stays under 7.
    if (Random01(k, 1, 23) < 0.6f && below > 0 && below < len && std::fabs(px - rx) < 9) {
      const float wobble = 3.0f * (wobbles[static_cast<std::size_t>(k)](u, v) - 0.5f);
      const float dx = std::fabs(px - rx - wobble);
      const float width = 3.0f + 4.0f * below / len;  // spreading as it runs
      if (dx < width) c = Mix(c, kRust, 0.85f * (1 - below / len) * (1 - dx / width));
    }
    // Rust blooms along the bottom seam, where condensation stands.
    c = Mix(c, kRust, 0.5f * (1 - SmoothStep(3, 14, py)) * SmoothStep(0.3f, 0.7f, rustBloom(u, v)));
    // The seam: a dark groove at the tile's edge, a lit bevel above and left of it, a shaded
    // one below and right.
    if (edge < 2.5f) return Scale(c, 0.22f);
    if (edge < 5.0f) {
      // Where bevels meet at the upper right and lower left corners, the lit side wins.
      const bool lit = px < 5.0f || py > kSize - 5.0f;
      c = Scale(c, lit ? 1.18f : 0.62f);
    }
    // Rivets: domes lit from the upper left, each with a dark ring.
    const float nearX =
        std::round((px - kRivetStep / 2.0f) / kRivetStep) * kRivetStep + kRivetStep / 2.0f;
    // Snaps to rivet centres at 16, 48, 80 and so on: py = 70 gives 80. Testing the nearest is
    // enough, as a rivet with its ring is far smaller than half a step.
    const float nearY =
        std::round((py - kRivetStep / 2.0f) / kRivetStep) * kRivetStep + kRivetStep / 2.0f;
    // The same two offsets serve as rows (axis 0) and as columns (axis 1), giving rivets along all
    // four sides.
    const float lines[2] = {static_cast<float>(kRivetInset),
                            static_cast<float>(kSize - kRivetInset)};
    for (float line : lines) {
      for (int axis = 0; axis < 2; ++axis) {
        const float cx = axis == 0 ? nearX : line;
        const float cy = axis == 0 ? line : nearY;
        const float dx = px - cx, dy = py - cy;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < kRivetRadius) {
          // Across the dome -dx + dy reaches about 1.41 radii either way, so light runs from 1.2
          // at the upper left to 0.3 at the lower right.
          const float light = 0.75f + 0.45f * (-dx + dy) / (kRivetRadius * 1.41f);
          return Scale(Mix(c, Rgbf{0.7f, 0.7f, 0.68f}, 0.4f), light);
        }
        if (d < kRivetRadius + 1.2f) c = Scale(c, 0.55f);
      }
    }
    return c;
  });
}

Image8 PaintedSteel() {
  const WornPaint paint(31);
  // Cells 2 pixels wide and 32 tall stretch the noise into vertical lines; only its peaks above
  // 0.93 show.
  const Noise scratches(64, 4, 37);
  return Paint(128, 128, [&](float u, float v, int, int) {
    Rgbf c = paint(u, v, kLightPaint, 0.3f);
    // Fine scratches: thin bright lines along one direction.
    const float scratch = scratches(u, v);
    if (scratch > 0.93f) c = Scale(c, 1.12f);
    return c;
  });
}

Image8 RustStreaks() {
  // 16 by 2 cells make the streaks much taller than wide, while the square blotches break them up.
  const Fractal streaks(16, 2, 3, 41), blotches(4, 4, 3, 43);
  const Noise grain(32, 32, 47);
  return Paint(128, 128, [&](float u, float v, int, int) {
    const Rgbf steel{0.26f, 0.25f, 0.24f};
    const float streak = streaks(u, v);
    const float blotch = blotches(u, v);
    // The weights add to 1, so the mixed noise stays in 0..1 and the thresholds keep their
    // meaning.
    const float rust = SmoothStep(0.45f, 0.75f, streak * 0.7f + blotch * 0.3f);
    Rgbf c = Mix(Scale(steel, 0.85f + 0.3f * blotch), kRust, rust);
    return Scale(c, 0.85f + 0.3f * grain(u, v));
  });
}

Image8 TreadPlate() {
  constexpr int kCell = 32;
  const Fractal mottle(4, 4, 3, 53), wearing(8, 8, 2, 59);
  return Paint(128, 128, [&](float u, float v, int x, int y) {
    const Rgbf steel{0.36f, 0.36f, 0.35f};
    Rgbf c = Scale(steel, 0.8f + 0.35f * mottle(u, v));
    // Two raised diamonds a cell, crossed, lit from the upper left.
    const float cx = static_cast<float>(x % kCell) + 0.5f,
                cy = static_cast<float>(y % kCell) + 0.5f;
    // Centres in pixels within a 32-pixel cell. The picture is 4 whole cells wide, and each
    // shape's half length of 7 fits the 8 pixels to the cell's border, so the pattern tiles.
    const float centres[2][2] = {{8, 8}, {24, 24}};
    for (int k = 0; k < 2; ++k) {
      const float dx = cx - centres[k][0], dy = cy - centres[k][1];
      const float s = k == 0 ? 1.0f : -1.0f;
      // Turns the offset by 45 degrees; s swaps the two axes for the second shape, which crosses
      // the first one's direction.
      const float along = (dx + s * dy) * 0.7071f, across = (dx - s * dy) * 0.7071f;
      const float d = (along * along) / 49.0f + (across * across) / 3.0f;
      if (d < 1) {
        const float light = 1.0f + 0.45f * (-dx + dy) / 8.0f;
        // Returning here keeps the rust below off the raised parts.
        return Scale(Mix(c, Rgbf{0.55f, 0.55f, 0.53f}, 0.5f), light);
      }
    }
    const float wear = wearing(u, v);
    return Mix(c, kRust, 0.35f * SmoothStep(0.7f, 0.9f, wear));
  });
}

Image8 Rubber() {
  const Fractal mottle(4, 4, 2, 61);
  const Noise grain(32, 32, 67);
  return Paint(64, 64, [&](float u, float v, int, int) {
    // k stays between 0.06 and 0.11, so the noise only varies a near-black surface.
    const float k = 0.06f + 0.03f * mottle(u, v) + 0.02f * grain(u, v);
    return Rgbf{k, k, k * 1.05f};
  });
}

Image8 Paper() {
  const Noise fibres(64, 16, 71);
  const Fractal blotches(4, 4, 3, 73);
  return Paint(128, 128, [&](float u, float v, int, int) {
    const Rgbf paper{0.88f, 0.85f, 0.74f};
    Rgbf c = Scale(paper, 0.93f + 0.1f * fibres(u, v));
    const float blotch = blotches(u, v);
    c = Mix(c, Rgbf{0.72f, 0.62f, 0.42f}, 0.45f * SmoothStep(0.6f, 0.85f, blotch));
    return c;
  });
}

// The one maker that writes alpha below 1: from 0.10 on plain glass to 0.67 where the shine's
// middle crosses a full smudge.
Image8 Glass() {
  const Fractal smudges(4, 4, 3, 79);
  return Paint(64, 64, [&](float u, float v, int, int) {
    // The shine follows the diagonal u + v = 1.25, from the top edge at u = 0.25 to the right edge
    // at v = 0.25.
    const float band = std::fabs((u + v) - 1.25f);
    const float shine = 1 - SmoothStep(0.0f, 0.18f, band);
    const float smudge = smudges(u, v);
    const float a = 0.10f + 0.45f * shine + 0.12f * SmoothStep(0.55f, 0.8f, smudge);
    return Rgbf{0.75f, 0.82f, 0.85f, a};
  });
}

Image8 LampLens() {
  return Paint(64, 64, [](float u, float v, int, int) {
    const float dx = u - 0.5f, dy = v - 0.5f;
    // Scaled so that d is 1 at the middle of each side and about 1.41 in the corners, where the
    // core is 0 and only the dim base with its rings remains.
    const float d = std::sqrt(dx * dx + dy * dy) * 2;
    const float core = 1 - SmoothStep(0.0f, 0.95f, d);
    // One ring per 0.157 of d, about 5 pixels at this size.
    const float rings = 0.85f + 0.15f * std::cos(d * 40.0f);
    const float k = Clamp01((0.35f + 0.65f * core) * rings);
    return Rgbf{k, k, k};
  });
}

Image8 Placard() {
  const Noise grain(16, 8, 83);
  return Paint(128, 64, [&](float u, float v, int x, int y) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const Rgbf plate{0.09f, 0.09f, 0.10f};
    Rgbf c = Scale(plate, 0.85f + 0.3f * grain(u, v));
    // The 128 and 64 here, and the screw places below, repeat the size given to Paint and must
    // change with it.
    const float edge = std::min({px, py, 128 - px, 64 - py});
    if (edge < 2) return Rgbf{0.35f, 0.35f, 0.34f};
    // Pixel centres lie at halves, so only those 4.5 from the edge pass: a line one pixel wide.
    if (edge > 4 && edge < 5.5f) c = Rgbf{0.62f, 0.6f, 0.55f};
    const float screws[4][2] = {{9, 9}, {119, 9}, {9, 55}, {119, 55}};
    for (const auto& s : screws) {
      const float dx = px - s[0], dy = py - s[1];
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < 3.2f)
        return std::fabs(dx - dy) < 0.8f ? Rgbf{0.2f, 0.2f, 0.2f} : Rgbf{0.55f, 0.55f, 0.52f};
    }
    return c;
  });
}

Image8 DepthScale() {
  constexpr int kW = 64, kH = 256;
  const Noise grain(8, 32, 89);
  return Paint(kW, kH, [&](float u, float v, int, int) {
    const Rgbf face{0.05f, 0.05f, 0.055f};
    const Rgbf paint{0.9f, 0.86f, 0.7f};
    Rgbf c = Scale(face, 0.9f + 0.2f * grain(u, v));
    constexpr float kTop = 11.0f / 12.0f, kBottom = 1.0f / 12.0f;
    // The ticks: the scale's 50 steps, every fifth long and every tenth longer still.
    const float step = (kTop - kBottom) / 50.0f;
    // Counts steps down from the top tick: v = 11/12 gives 0, v = 0.5 gives 25 and v = 1/12 gives
    // 50.
    const float t = (kTop - v) / step;
    const float nearest = std::round(t);
    // Back to pixels, so tick thickness does not depend on the step, which is about 4.3 pixels
    // here.
    const float pixelsOff = std::fabs(t - nearest) * step * static_cast<float>(kH);
    if (nearest >= 0 && nearest <= 50 && pixelsOff < 0.9f) {
      const int n = static_cast<int>(nearest);
      const float length = n % 10 == 0 ? 0.62f : n % 5 == 0 ? 0.45f : 0.28f;
      // Ticks grow leftward from the right edge. They return before the spine is tested, so they
      // keep their pale colour across the red band.
      if (u > 1 - length) return paint;
    }
    // The spine the ticks stand on, and the red band of the last tenth (crush depth).
    if (u > 0.9f && v > kBottom - 0.004f && v < kTop + 0.004f)
      return v < kBottom + 5 * step ? Rgbf{0.75f, 0.1f, 0.08f} : paint;
    return c;
  });
}

Image8 CompassFace() {
  constexpr float kPi = 3.14159265f;
  const Noise grain(8, 8, 97);
  return Paint(128, 128, [&](float u, float v, int, int) {
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy) * 2;  // 1 at the face's rim
    const Rgbf frame{0.16f, 0.16f, 0.17f};
    if (r > 1) return Scale(frame, 0.9f + 0.2f * grain(u, v));
    if (r > 0.94f) return Rgbf{0.45f, 0.45f, 0.43f};  // the bezel ring
    const Rgbf face{0.04f, 0.05f, 0.05f};
    const Rgbf paint{0.55f, 0.85f, 0.6f};
    // With dx first, the angle is 0 at the top and grows clockwise: straight right gives 9,
    // straight left -9.
    const float angle = std::atan2(dx, dy) / (2 * kPi) * 36.0f;      // in tens of degrees
    const float off = std::fabs(angle - std::round(angle)) * 10.0f;  // degrees from a tick
    // Adding a full turn keeps the remainder from going negative: -9 becomes 27. Every ninth tick,
    // one each quarter turn, is a major one.
    const int tick = static_cast<int>(std::lround(angle + 36.0f)) % 36;
    const bool major = tick % 9 == 0;
    const float inner = major ? 0.70f : 0.82f;
    // Multiplying degrees by the radius measures along the arc, so a tick keeps its width instead
    // of fanning out toward the rim.
    if (r > inner && r < 0.92f && off * r < (major ? 2.2f : 1.1f)) return paint;
    if (std::fabs(r - 0.5f) < 0.012f) return Scale(paint, 0.35f);  // a range ring
    return face;
  });
}

// The outside, under the external camera's light: a few small tiles, so the picture stays
// cheap to draw on a software rasterizer.

// Dark volcanic rock: lumps, hairline cracks where a noise crosses its middle, pale specks.
Image8 Basalt() {
  const Fractal lumps(3, 3, 4, 101), cracks(5, 5, 3, 103);
  const Noise specks(64, 64, 107), grain(32, 32, 109);
  return Paint(128, 128, [&](float u, float v, int, int) {
    Rgbf c = Scale(Rgbf{0.8f, 0.8f, 0.78f}, 0.45f + 0.75f * lumps(u, v));
    // Near 0 along the contour where the noise passes 0.5, which draws thin connected lines; there
    // the colour drops to a quarter.
    const float crack = std::fabs(cracks(u, v) - 0.5f);
    c = Scale(c, 0.25f + 0.75f * SmoothStep(0.0f, 0.05f, crack));
    if (specks(u, v) > 0.9f) c = Mix(c, Rgbf{0.95f, 0.93f, 0.85f}, 0.45f);
    return Scale(c, 0.9f + 0.2f * grain(u, v));
  });
}

// Sediment: soft mottling, low ripples the current left (a whole number of them, so the tile
// wraps), dark pebbles and pale grit of shells.
Image8 Silt() {
  constexpr float kPi = 3.14159265f;
  const Fractal mottle(4, 4, 4, 113);
  const Noise wobble(2, 4, 127), pebbles(32, 32, 131), grain(64, 64, 137);
  return Paint(128, 128, [&](float u, float v, int, int) {
    Rgbf c = Scale(Rgbf{0.86f, 0.84f, 0.79f}, 0.55f + 0.6f * mottle(u, v));
    // Six whole waves fit the height, and the wobble, which wraps too, bends them by up to 0.8 of
    // a wave.
    c = Scale(c, 1.0f + 0.15f * std::sin(2 * kPi * (6 * v + 0.8f * wobble(u, v))));
    // Pebbles take the noise's peaks and grit its lows, so one pixel is never both.
    const float p = pebbles(u, v);
    if (p > 0.82f) c = Scale(c, 0.4f);
    if (p < 0.12f) c = Mix(c, Rgbf{1.0f, 0.97f, 0.9f}, 0.5f);
    return Scale(c, 0.92f + 0.16f * grain(u, v));
  });
}

// A wreck's steel after years on the floor: rust blooming and running down, pale growth
// crusting over it, and the plates' welded seams.
Image8 Corroded() {
  const Fractal blotch(4, 4, 4, 139), streak(16, 2, 3, 149), growth(8, 8, 3, 151);
  const Noise grain(32, 32, 157);
  return Paint(128, 128, [&](float u, float v, int, int y) {
    const float b = blotch(u, v);
    const float rust = SmoothStep(0.42f, 0.7f, 0.6f * b + 0.4f * streak(u, v));
    Rgbf c = Mix(Scale(Rgbf{0.5f, 0.48f, 0.45f}, 0.8f + 0.3f * b), Rgbf{0.56f, 0.3f, 0.15f},
                 0.75f * rust);
    c = Mix(c, Rgbf{0.8f, 0.78f, 0.68f}, 0.7f * SmoothStep(0.68f, 0.78f, growth(u, v)));
    // Rows 127 and 0 meet when the tile repeats, making a seam two pixels thick like the one at 63
    // and 64.
    if (y == 0 || y == 127 || y == 63 || y == 64) c = Scale(c, 0.45f);
    return Scale(c, 0.85f + 0.3f * grain(u, v));
  });
}

struct Entry {
  const char* name;
  Image8 (*make)();
};

// The count must match the list: a spare entry would hold a null name, which the string
// comparisons below cannot take. Names returns this order.
constexpr std::array<Entry, 14> kEntries{{{"hull_plate", HullPlate},
                                          {"painted_steel", PaintedSteel},
                                          {"rust_streaks", RustStreaks},
                                          {"tread_plate", TreadPlate},
                                          {"rubber", Rubber},
                                          {"paper", Paper},
                                          {"glass", Glass},
                                          {"lamp_lens", LampLens},
                                          {"placard", Placard},
                                          {"depth_scale", DepthScale},
                                          {"compass_face", CompassFace},
                                          {"basalt", Basalt},
                                          {"silt", Silt},
                                          {"corroded", Corroded}}};

}  // namespace

bool SurfaceTextures::Has(const std::string& name) {
  return std::any_of(kEntries.begin(), kEntries.end(),
                     [&](const Entry& e) { return name == e.name; });
}

std::vector<std::string> SurfaceTextures::Names() {
  std::vector<std::string> names;
  for (const Entry& e : kEntries) names.emplace_back(e.name);
  return names;
}

// Paints anew on each call and keeps nothing, so a caller that needs the picture again should hold
// on to it. Has answers for a name without painting.
std::optional<Image8> SurfaceTextures::Make(const std::string& name) {
  for (const Entry& e : kEntries)
    if (name == e.name) return e.make();
  return std::nullopt;
}

}  // namespace hadal
