// The sea floor's height between its samples, one function for everything that asks: the
// terrain mesh the renderer draws, the physics heightfield the sub collides with, and the
// height look-ups of both components. Each cell of the grid is two triangles cut along the
// diagonal from (x + 1, z) to (x, z + 1), the cut the physics heightfield makes; a height read
// inside a cell lies on the triangle that is drawn and collided with there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace hadal {

// Samples 0 to 1, n x n, row by row along z; gx and gz in grid steps (0 to n - 1, clamped).
// Returns the height as a fraction (0 to 1) of the grid's full height; 0 for an empty grid.
inline float GridHeight(const std::vector<float>& samples, int n, float gx, float gz) {
  if (n < 2 || samples.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
    return 0.0f;
  const float last = static_cast<float>(n - 1);
  gx = std::clamp(gx, 0.0f, last);
  gz = std::clamp(gz, 0.0f, last);
  const int x = std::min(static_cast<int>(gx), n - 2);
  const int z = std::min(static_cast<int>(gz), n - 2);
  const float u = gx - static_cast<float>(x), v = gz - static_cast<float>(z);
  auto at = [&](int cx, int cz) {
    return std::clamp(samples[static_cast<std::size_t>(cz) * static_cast<std::size_t>(n) +
                              static_cast<std::size_t>(cx)],
                      0.0f, 1.0f);
  };
  if (u + v <= 1) return at(x, z) + (at(x + 1, z) - at(x, z)) * u + (at(x, z + 1) - at(x, z)) * v;
  return at(x + 1, z + 1) + (at(x, z + 1) - at(x + 1, z + 1)) * (1 - u) +
         (at(x + 1, z) - at(x + 1, z + 1)) * (1 - v);
}

}  // namespace hadal
