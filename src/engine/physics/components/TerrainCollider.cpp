/*
 * Gives a heightfield collider its samples from one of two sources. While it has no heights of its
 * own it follows the Terrain on the same object; failing that, it uses its own fields. CurrentGrid
 * returns the samples, CurrentSource the values that identify them, and SampleHeight the surface
 * height at one point.
 */
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/HeightGrid.h"
#include "platform/render/Terrain.h"

namespace hadal {
namespace {

void CheckGrid(int resolution, std::size_t count) {
  if (resolution < 2) throw std::invalid_argument("a heightfield needs a resolution of 2 or more");
  const auto needed = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
  // No values at all is allowed and means flat ground; otherwise a resolution of 3 needs exactly
  // 9.
  if (count != 0 && count != needed)
    throw std::invalid_argument("heights holds " + std::to_string(count) +
                                " values; a resolution of " + std::to_string(resolution) +
                                " needs " + std::to_string(needed));
}

}  // namespace

void TerrainCollider::SetHeights(int newResolution, std::vector<float> newHeights) {
  // Checked before anything is stored, so a throw leaves the old grid in place.
  CheckGrid(newResolution, newHeights.size());
  resolution = newResolution;
  heights = std::move(newHeights);
  ++revision_;
}

const Terrain* TerrainCollider::Followed() const {
  return heights.empty() ? object().GetComponent<Terrain>() : nullptr;
}

TerrainCollider::Grid TerrainCollider::CurrentGrid() const {
  if (const Terrain* t = Followed()) return {t->size, t->sampleCount(), t->samples()};
  CheckGrid(resolution, heights.size());
  if (heights.empty())
    return {size, resolution,
            std::vector<float>(static_cast<std::size_t>(resolution) * resolution)};
  return {size, resolution, heights};
}

TerrainCollider::Source TerrainCollider::CurrentSource() const {
  if (const Terrain* t = Followed())
    return {t->size,           t->resolution, revision_,          t->seed,
            t->heights.size(), t->roughness,  t->generationKey(), true};
  return {size, resolution, revision_, 0, heights.size(), 0, 0, false};
}

float TerrainCollider::SampleHeight(Vec3 worldPoint) const {
  const Terrain* terrain = Followed();
  const std::vector<float>* samples = terrain ? &terrain->samples() : &heights;
  const int n = terrain ? terrain->sampleCount() : resolution;
  const Vec3 extent = terrain ? terrain->size : size;
  // This is the grid's low x and z corner, not its middle. Rotation and scale play no part in the
  // sampling.
  const Vec3 corner = transform().position() + center;
  const bool flat = samples->empty();
  if (n < 2 || extent.x <= 0 || extent.z <= 0 ||
      (!flat && samples->size() != static_cast<std::size_t>(n) * n))
    return corner.y;
  if (flat) return corner.y;
  const float last = static_cast<float>(n - 1);
  // World distance becomes a grid coordinate: with an extent of 100 and n = 5, a point 25 from the
  // corner lies at 25 / 100 * 4 = 1, on the second sample.
  const float gx = (worldPoint.x - corner.x) / extent.x * last;
  const float gz = (worldPoint.z - corner.z) / extent.z * last;
  return corner.y + GridHeight(*samples, n, gx, gz) * std::max(extent.y, 0.0f);
}

}  // namespace hadal
