/*
 * Computes the floor's height at a point from seeded noise and distances to the shape's lines and
 * discs. SeaFloorHeight starts at the plain, raises ridges and rises, cuts canyons and then
 * basins, and finishes with the rim and the swell. That order matters: a cut made before the
 * ridges would be filled again by their max. No state is kept, so equal inputs give equal heights.
 */
#include "engine/render/SeaFloorShape.h"

#include <algorithm>
#include <cmath>

namespace hadal {

namespace {

// The unsigned casts let negative coordinates wrap in a defined way. Only 24 bits are kept, which
// a float holds exactly, so the result runs from 0 to 1 inclusive.
float LatticeValue(int x, int z, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

float ValueNoise(float x, float z, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int z0 = static_cast<int>(std::floor(z));
  const float fx = Smooth(x - static_cast<float>(x0));
  const float fz = Smooth(z - static_cast<float>(z0));
  const float a = LatticeValue(x0, z0, seed), b = LatticeValue(x0 + 1, z0, seed);
  const float c = LatticeValue(x0, z0 + 1, seed), d = LatticeValue(x0 + 1, z0 + 1, seed);
  return LerpF(LerpF(a, b, fx), LerpF(c, d, fx), fz);
}

// Height across a ridge's flank: 1 on the crest, 0 at `width` from it.
float Flank(float distance, float width) {
  return width > 0 ? Smooth(1 - distance / width) : (distance <= 0 ? 1.0f : 0.0f);
}

}  // namespace

float SeaFloorNoise(float x, float z, std::uint32_t seed, float roughness) {
  const float persistence = 0.35f + 0.4f * Clamp01(roughness);
  float amp = 1, freq = 1, sum = 0, total = 0;
  for (std::uint32_t octave = 0; octave < 5; ++octave) {
    sum += amp * ValueNoise(x * freq, z * freq, seed + octave * 101u);
    total += amp;
    amp *= persistence;
    freq *= 2;
  }
  // Dividing by the summed amplitudes keeps the result in 0..1 at any roughness; at 0.5
  // persistence is 0.55 and total about 2.11.
  return sum / total;
}

// An empty line returns segment -1, which ValueAlong cannot index, so callers skip empty lines
// first.
LineDistance DistanceToLine(const std::vector<Vec3>& line, float x, float z) {
  LineDistance best;
  if (line.size() == 1) {
    best.distance = std::hypot(x - line[0].x, z - line[0].y);
    best.segment = 0;
    return best;
  }
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    // The points hold (x, z, value): z is the Vec3's second slot.
    const float ax = line[i].x, az = line[i].y;
    const float dx = line[i + 1].x - ax, dz = line[i + 1].y - az;
    const float len2 = dx * dx + dz * dz;
    // Two equal points make a segment of no length; t stays 0 instead of dividing by zero.
    const float t = len2 > 0 ? Clamp01(((x - ax) * dx + (z - az) * dz) / len2) : 0.0f;
    const float d = std::hypot(x - (ax + dx * t), z - (az + dz * t));
    if (d < best.distance) best = {d, static_cast<int>(i), t};
  }
  return best;
}

namespace {

// The value a line carries at its nearest point (crest height, half width).
float ValueAlong(const std::vector<Vec3>& line, const LineDistance& at) {
  if (line.size() == 1) return line[0].z;
  const auto i = static_cast<std::size_t>(at.segment);
  return LerpF(line[i].z, line[i + 1].z, at.along);
}

}  // namespace

float SeaFloorHeight(const SeaFloorShape& s, float px, float pz) {
  // The landforms are laid out at a point pushed about by slow noise; the rim and the swell
  // stay where they are.
  const float u = px / std::max(s.width, 1e-3f) * 7, v = pz / std::max(s.length, 1e-3f) * 7;
  const float x = px + s.warp * (SeaFloorNoise(u, v, s.seed + 17u, 0.3f) * 2 - 1);
  const float z = pz + s.warp * (SeaFloorNoise(u, v, s.seed + 29u, 0.3f) * 2 - 1);
  float h = s.plain;
  for (const auto& ridge : s.ridges) {
    if (ridge.empty()) continue;
    const LineDistance at = DistanceToLine(ridge, x, z);
    const float crest = ValueAlong(ridge, at);
    // With plain 10, crest 50 and ridgeWidth 20, a point 10 away gets Flank 0.5 and height 30.
    // Taking the max means overlapping ridges never add up.
    h = std::max(h, s.plain + (crest - s.plain) * Flank(at.distance, s.ridgeWidth));
  }
  for (const Vec3& r : s.rises) {
    const float d = std::hypot(x - r.x, z - r.y) - r.z;
    h = std::max(h, s.plain + (s.riseHeight - s.plain) * Flank(std::max(d, 0.0f), s.riseSlope));
  }
  for (const auto& canyon : s.canyons) {
    if (canyon.empty()) continue;
    const LineDistance at = DistanceToLine(canyon, x, z);
    const float beyondFloor = at.distance - ValueAlong(canyon, at);
    // Ground already below the canyon floor is left alone, so a cut never raises it.
    if (s.canyonFloor < h)
      h = LerpF(s.canyonFloor, h, 1 - Flank(std::max(beyondFloor, 0.0f), s.canyonWall));
  }
  for (const Vec3& b : s.basins) {
    const float d = std::hypot(x - b.x, z - b.y) - b.z;
    if (s.basinFloor < h) h = LerpF(s.basinFloor, h, 1 - Flank(std::max(d, 0.0f), s.basinSlope));
  }
  if (s.rimWidth > 0) {
    // Negative outside the square; the clamp below then gives the full rim height there.
    const float edge = std::min(std::min(px, s.width - px), std::min(pz, s.length - pz));
    // Climbs from whatever lies there, so a canyon or basin away from the edge keeps its depth.
    h = std::max(h, LerpF(h, s.rimHeight, Flank(std::max(edge, 0.0f), s.rimWidth)));
  }
  const float swell = SeaFloorNoise(px / std::max(s.width, 1e-3f) * 6,
                                    pz / std::max(s.length, 1e-3f) * 6, s.seed, s.roughness);
  // The swell is added last, so it also moves crests, canyon floors and the rim by up to
  // plainRelief.
  return h + s.plainRelief * (swell * 2 - 1);
}

}  // namespace hadal
