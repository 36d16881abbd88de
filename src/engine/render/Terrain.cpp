#include "platform/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/HeightGrid.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(Terrain);

namespace {

float LatticeValue(int x, int z, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float Smooth(float t) {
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

}  // namespace

int Terrain::sampleCount() const {
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size()))));
  if (!heights.empty() && static_cast<std::size_t>(n) * n == heights.size()) return n;
  return std::clamp(resolution, 2, 1025);
}

void Terrain::OnCreate() {
  if (heights.empty()) return;
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size()))));
  if (static_cast<std::size_t>(n) * n != heights.size() && services().log)
    services().log->Write(LogLevel::Error, object().path() +
                                               ": Terrain.heights must be a square number of "
                                               "samples; using generated ground instead");
}

void Terrain::Generate() const {
  const int n = std::clamp(resolution, 2, 1025);
  const int key = n * 7919 + seed * 31 + static_cast<int>(roughness * 1000);
  if (generatedFor_ == key) return;
  generated_.assign(static_cast<std::size_t>(n) * n, 0);
  const float persistence = 0.35f + 0.4f * Clamp01(roughness);
  float lo = 1e9f, hi = -1e9f;
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      float amp = 1, freq = 3.0f / static_cast<float>(n - 1), sum = 0;
      for (int octave = 0; octave < 5; ++octave) {
        sum += amp * ValueNoise(static_cast<float>(ix) * freq, static_cast<float>(iz) * freq,
                                static_cast<std::uint32_t>(seed + octave * 101));
        amp *= persistence;
        freq *= 2;
      }
      generated_[static_cast<std::size_t>(iz) * n + ix] = sum;
      lo = std::min(lo, sum);
      hi = std::max(hi, sum);
    }
  for (float& h : generated_) h = hi > lo ? (h - lo) / (hi - lo) : 0;
  generatedFor_ = key;
}

const std::vector<float>& Terrain::samples() const {
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size()))));
  if (!heights.empty() && static_cast<std::size_t>(n) * n == heights.size()) return heights;
  Generate();
  return generated_;
}

Vec3 Terrain::position() const {
  return transform().position();
}

float Terrain::SampleHeight(Vec3 worldPoint) const {
  const std::vector<float>& h = samples();
  const int n = sampleCount();
  const Vec3 origin = position();
  const float last = static_cast<float>(n - 1);
  const float gx = Clamp((worldPoint.x - origin.x) / std::max(size.x, 1e-4f), 0, 1) * last;
  const float gz = Clamp((worldPoint.z - origin.z) / std::max(size.z, 1e-4f), 0, 1) * last;
  return origin.y + GridHeight(h, n, gx, gz) * size.y;
}

Terrain* Terrain::Active(const World& world) {
  const std::vector<Terrain*>& enabled = world.Enabled<Terrain>();
  return enabled.empty() ? nullptr : enabled.front();
}

void Terrain::Declare(Declaration<Terrain>& d) {
  d.field("size", &Terrain::size)
      .property<int>(
          "resolution", [](const Terrain& t) { return t.resolution; },
          [](Terrain& t, int r) {
            if (r < 2 || r > 1025) throw FieldError("a terrain's resolution is 2 to 1025");
            t.resolution = r;
          })
      .field("heights", &Terrain::heights)
      .field("seed", &Terrain::seed)
      .field("roughness", &Terrain::roughness)
      .field("lowColor", &Terrain::lowColor)
      .field("highColor", &Terrain::highColor)
      .property<Vec3>("position", [](const Terrain& t) { return t.position(); });
}

}  // namespace hadal
