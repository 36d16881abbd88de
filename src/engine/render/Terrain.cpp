/*
 * Supplies a terrain's height samples and answers height queries from them. Authored heights are
 * used when they form a square grid; otherwise the ground is generated on first use and cached
 * under a hash of the settings that shape it. Samples are fractions of size.y, stored row by row
 * along z, and SampleHeight scales them back to world units. Generation fills the cache from const
 * methods, spreading the rows over several threads when the grid is large enough.
 */
#include "platform/render/Terrain.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/InBackground.h"
#include "engine/render/SeaFloorShape.h"
#include "platform/HeightGrid.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(Terrain);

namespace {

// A setting that shapes the ground has to be copied here and also mixed into generationKey(), or
// changing it would leave the old floor in the cache.
SeaFloorShape ShapeOf(const Terrain& t) {
  SeaFloorShape s;
  s.width = t.size.x;
  s.length = t.size.z;
  s.plain = t.plain;
  s.plainRelief = t.plainRelief;
  s.warp = t.warp;
  s.seed = static_cast<std::uint32_t>(t.seed);
  s.roughness = t.roughness;
  s.ridges = t.ridges;
  s.ridgeWidth = t.ridgeWidth;
  s.rises = t.rises;
  s.riseHeight = t.riseHeight;
  s.riseSlope = t.riseSlope;
  s.canyons = t.canyons;
  s.canyonFloor = t.canyonFloor;
  s.canyonWall = t.canyonWall;
  s.basins = t.basins;
  s.basinFloor = t.basinFloor;
  s.basinSlope = t.basinSlope;
  s.rimHeight = t.rimHeight;
  s.rimWidth = t.rimWidth;
  return s;
}

// The shifted key takes part in each step, so the order of the values matters as well as the
// values.
void Mix(std::size_t& key, float v) {
  key ^= std::hash<float>{}(v) + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
}

// Calls fill(row) for every row. The rows of a floor are independent, so a large one is shared
// among a few threads (the dive's sea floor takes one thread over ten milliseconds of the first
// frame); each row is filled by exactly one of them, with the same floats as anywhere.
void ForEachRow(int rows, const std::function<void(int)>& fill) {
  constexpr int kRowsPerThread = 16;
  // 40 rows allow two threads, and 257 rows allow eight if the machine has them. A result of 0,
  // from fewer than 16 rows or an unknown core count, starts no helper and leaves every row to the
  // caller.
  const int threads = ThreadsAvailable()
                          ? std::min({static_cast<int>(std::thread::hardware_concurrency()),
                                      rows / kRowsPerThread, 8})
                          : 1;
  std::atomic<int> next{0};
  auto work = [&] {
    for (int row = next++; row < rows; row = next++) fill(row);
  };
  // A helper that finds no thread to be had fills the rows at once; the others find none left.
  std::vector<std::future<void>> helpers;
  for (int i = 1; i < threads; ++i) helpers.push_back(InBackground(work));
  work();
  // Waiting here keeps next and fill alive while helpers still refer to them, and get() passes on
  // an exception thrown in a helper.
  for (std::future<void>& h : helpers) h.get();
}

}  // namespace

// The side of the grid that samples() returns, so both must apply the same test. Nine heights give
// 3; ten also round to 3, but 3 * 3 is not 10, so the clamped resolution is used.
int Terrain::sampleCount() const {
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size()))));
  if (!heights.empty() && static_cast<std::size_t>(n) * n == heights.size()) return n;
  return std::clamp(resolution, 2, 1025);
}

// Only reports a bad count; the fallback itself happens in samples() and sampleCount().
void Terrain::OnCreate() {
  if (heights.empty()) return;
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size()))));
  if (static_cast<std::size_t>(n) * n != heights.size() && services().log)
    services().log->Write(LogLevel::Error, object().path() +
                                               ": Terrain.heights must be a square number of "
                                               "samples; using generated ground instead");
}

std::size_t Terrain::generationKey() const {
  std::size_t key = 1;
  for (float v :
       {static_cast<float>(std::clamp(resolution, 2, 1025)), static_cast<float>(seed), roughness,
        size.x, size.y, size.z, plain, plainRelief, warp, ridgeWidth, riseHeight, riseSlope,
        canyonFloor, canyonWall, basinFloor, basinSlope, rimHeight, rimWidth})
    Mix(key, v);
  for (const auto* lines : {&ridges, &canyons})
    for (const auto& line : *lines) {
      // Mixing in the length makes a point moved from one line to the next change the key.
      Mix(key, static_cast<float>(line.size()));
      // The weights tell the coordinates apart: (1, 2, 3) sums to 29.1 and (3, 2, 1) to 16.5.
      for (const Vec3& p : line) Mix(key, p.x + p.y * 3.1f + p.z * 7.3f);
    }
  for (const auto* discs : {&rises, &basins})
    for (const Vec3& p : *discs) Mix(key, p.x + p.y * 3.1f + p.z * 7.3f);
  return key;
}

void Terrain::Generate() const {
  const std::size_t key = generationKey();
  // The empty check forces the first generation whatever generatedFor_ starts as.
  if (generatedFor_ == key && !generated_.empty()) return;
  const int n = std::clamp(resolution, 2, 1025);
  generated_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  const SeaFloorShape shape = ShapeOf(*this);
  // Dividing by n - 1 puts the last sample exactly on the far edge: 5 samples over 200 units stand
  // at 0, 50, 100, 150 and 200.
  const float step = 1.0f / static_cast<float>(n - 1);
  float* const out = generated_.data();
  const auto at = [n](int ix, int iz) {
    return static_cast<std::size_t>(iz) * static_cast<std::size_t>(n) +
           static_cast<std::size_t>(ix);
  };
  if (shape.HasLandforms()) {
    // Heights in world units over the base, kept as fractions of the terrain's height.
    const float full = std::max(size.y, 1e-4f);
    // With size.y at 80, a floor 20 units high is stored as 0.25; anything above 80 is cut to 1
    // and anything below the base to 0.
    ForEachRow(n, [&](int iz) {
      for (int ix = 0; ix < n; ++ix)
        out[at(ix, iz)] = Clamp01(SeaFloorHeight(shape, static_cast<float>(ix) * step * size.x,
                                                 static_cast<float>(iz) * step * size.z) /
                                  full);
    });
  } else {
    // Rolling ground alone, stretched to the terrain's full height.
    ForEachRow(n, [&](int iz) {
      for (int ix = 0; ix < n; ++ix)
        out[at(ix, iz)] = SeaFloorNoise(static_cast<float>(ix) * step * 3,
                                        static_cast<float>(iz) * step * 3, shape.seed, roughness);
    });
    // The range is known only once every row is filled. If it runs from 0.3 to 0.7, a sample of
    // 0.4 becomes 0.25; perfectly level ground becomes 0 rather than dividing by zero.
    const auto [lo, hi] = std::minmax_element(generated_.begin(), generated_.end());
    const float low = *lo, high = *hi;
    for (float& h : generated_) h = high > low ? (h - low) / (high - low) : 0;
  }
  generatedFor_ = key;
}

// The reference points at the authored heights or at the cache, which a later call rewrites if the
// settings have changed.
const std::vector<float>& Terrain::samples() const {
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size()))));
  if (!heights.empty() && static_cast<std::size_t>(n) * n == heights.size()) return heights;
  Generate();
  return generated_;
}

Vec3 Terrain::position() const {
  return transform().position();
}

// Only the terrain's position is taken into account, not its rotation or scale. Points beyond the
// edge take the height at the edge. With 5 samples over 200 units and the origin at x 100, a point
// at x 150 falls on grid position 1.
float Terrain::SampleHeight(Vec3 worldPoint) const {
  const std::vector<float>& h = samples();
  const int n = sampleCount();
  const Vec3 origin = position();
  const float last = static_cast<float>(n - 1);
  const float gx = Clamp((worldPoint.x - origin.x) / std::max(size.x, 1e-4f), 0, 1) * last;
  const float gz = Clamp((worldPoint.z - origin.z) / std::max(size.z, 1e-4f), 0, 1) * last;
  return origin.y + GridHeight(h, n, gx, gz) * size.y;
}

// If several terrains are enabled, the first in the world's list is used; null if there is none.
Terrain* Terrain::Active(const World& world) {
  const std::vector<Terrain*>& enabled = world.Enabled<Terrain>();
  return enabled.empty() ? nullptr : enabled.front();
}

void Terrain::Declare(Declaration<Terrain>& d) {
  d.field("size", &Terrain::size)
      .property<int>(
          "resolution", [](const Terrain& t) { return t.resolution; },
          [](Terrain& t, int r) {
            // Declared values out of range are refused here, while a value set directly in code is
            // clamped where it is used.
            if (r < 2 || r > 1025) throw FieldError("a terrain's resolution is 2 to 1025");
            t.resolution = r;
          })
      .field("heights", &Terrain::heights)
      .field("seed", &Terrain::seed)
      .field("roughness", &Terrain::roughness)
      .field("lowColor", &Terrain::lowColor)
      .field("highColor", &Terrain::highColor)
      .field("plain", &Terrain::plain)
      .field("plainRelief", &Terrain::plainRelief)
      .field("warp", &Terrain::warp)
      .field("ridges", &Terrain::ridges)
      .field("ridgeWidth", &Terrain::ridgeWidth)
      .field("rises", &Terrain::rises)
      .field("riseHeight", &Terrain::riseHeight)
      .field("riseSlope", &Terrain::riseSlope)
      .field("canyons", &Terrain::canyons)
      .field("canyonFloor", &Terrain::canyonFloor)
      .field("canyonWall", &Terrain::canyonWall)
      .field("basins", &Terrain::basins)
      .field("basinFloor", &Terrain::basinFloor)
      .field("basinSlope", &Terrain::basinSlope)
      .field("rimHeight", &Terrain::rimHeight)
      .field("rimWidth", &Terrain::rimWidth)
      .property<Vec3>("position", [](const Terrain& t) { return t.position(); });
}

}  // namespace hadal
