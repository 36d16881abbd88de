// The sea floor's landforms as one height function: open plains with a seeded swell, ridges
// along crest lines (a crest may dip into a saddle the sub can pass over), rises that merge into
// a massif, canyons cut along a line through whatever stands there, basins scooped out of it,
// and a rim that walls the survey square in. Heights are in world units above the terrain's
// base; x and z are measured from the terrain's corner. The same shape and seed always give the
// same floor, so the renderer, the hull's heightfield and the chart agree on every rock.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace hadal {

struct SeaFloorShape {
  float width = 100, length = 100;  // extent along x and z
  float plain = 0;                  // height of the open plains
  float plainRelief = 0;            // the seeded swell, up and down from `plain`
  std::uint32_t seed = 1;
  float roughness = 0.5f;  // 0 smooth swells, 1 rough ground
  // How far (world units) the seeded noise pushes the landforms about, so that no ridge runs
  // ruler-straight and no rise is a perfect disc.
  float warp = 0;

  // Each ridge is a crest line of points (x, z, crest height); heights between points are
  // interpolated, so a lower point makes a saddle. The flanks fall to the plain over
  // `ridgeWidth` either side of the crest.
  std::vector<std::vector<Vec3>> ridges;
  float ridgeWidth = 20;
  // Rises are flat-topped discs (x, z, radius) at `riseHeight` with flanks `riseSlope` wide;
  // overlapping rises make one massif.
  std::vector<Vec3> rises;
  float riseHeight = 0, riseSlope = 10;
  // Canyons are cut along lines of points (x, z, half width of the floor) down to
  // `canyonFloor`, their walls climbing back to the ground around over `canyonWall`.
  std::vector<std::vector<Vec3>> canyons;
  float canyonFloor = 0, canyonWall = 10;
  // Basins are discs (x, z, radius) scooped down to `basinFloor`, with `basinSlope` wide sides.
  std::vector<Vec3> basins;
  float basinFloor = 0, basinSlope = 10;
  // Within `rimWidth` of the square's edge the floor climbs to `rimHeight`.
  float rimHeight = 0, rimWidth = 0;

  bool HasLandforms() const {
    return !ridges.empty() || !rises.empty() || !canyons.empty() || !basins.empty() || rimWidth > 0;
  }
};

// Smooth value noise from 0 to 1, five octaves, at a point in grid units of a `cells`-wide
// lattice (the plains' swell; also the terrain's heights when it has no landforms).
float SeaFloorNoise(float x, float z, std::uint32_t seed, float roughness);

// Height of the floor at (x, z), in world units above the base.
float SeaFloorHeight(const SeaFloorShape& shape, float x, float z);

// Distance from (x, z) to a line of points, and where along its nearest segment it falls:
// `segment` is the index of the segment's first point, `along` 0 to 1 on it.
struct LineDistance {
  float distance = 1e30f;
  int segment = -1;
  float along = 0;
};
LineDistance DistanceToLine(const std::vector<Vec3>& line, float x, float z);

}  // namespace hadal
