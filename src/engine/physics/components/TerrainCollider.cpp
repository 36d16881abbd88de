#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/Terrain.h"

namespace hadal {
namespace {

void CheckGrid(int resolution, std::size_t count) {
  if (resolution < 2) throw std::invalid_argument("a heightfield needs a resolution of 2 or more");
  const auto needed = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
  if (count != 0 && count != needed)
    throw std::invalid_argument("heights holds " + std::to_string(count) +
                                " values; a resolution of " + std::to_string(resolution) +
                                " needs " + std::to_string(needed));
}

}  // namespace

void TerrainCollider::SetHeights(int newResolution, std::vector<float> newHeights) {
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
    return {t->size, t->resolution, revision_, t->seed, t->heights.size(), t->roughness, true};
  return {size, resolution, revision_, 0, heights.size(), 0, false};
}

float TerrainCollider::SampleHeight(Vec3 worldPoint) const {
  const Terrain* terrain = Followed();
  const std::vector<float>* samples = terrain ? &terrain->samples() : &heights;
  const int n = terrain ? terrain->sampleCount() : resolution;
  const Vec3 extent = terrain ? terrain->size : size;
  const Vec3 corner = transform().position() + center;
  const bool flat = samples->empty();
  if (n < 2 || extent.x <= 0 || extent.z <= 0 ||
      (!flat && samples->size() != static_cast<std::size_t>(n) * n))
    return corner.y;
  auto at = [&](int x, int z) {
    return flat ? 0.0f : Clamp01((*samples)[static_cast<std::size_t>(z) * n + x]);
  };
  const float fx = Clamp((worldPoint.x - corner.x) / extent.x * (n - 1), 0, float(n - 1));
  const float fz = Clamp((worldPoint.z - corner.z) / extent.z * (n - 1), 0, float(n - 1));
  const int x = std::min(static_cast<int>(fx), n - 2), z = std::min(static_cast<int>(fz), n - 2);
  const float u = fx - x, v = fz - z;
  // Each cell is cut along the diagonal from (x + 1, z) to (x, z + 1), as the physics cuts it.
  float h;
  if (u + v <= 1) {
    h = at(x, z) + (at(x + 1, z) - at(x, z)) * u + (at(x, z + 1) - at(x, z)) * v;
  } else {
    h = at(x + 1, z + 1) + (at(x, z + 1) - at(x + 1, z + 1)) * (1 - u) +
        (at(x + 1, z) - at(x + 1, z + 1)) * (1 - v);
  }
  return corner.y + h * std::max(extent.y, 0.0f);
}

}  // namespace hadal
