// The sea floor: a square grid of heights over the object's position (the corner with the
// smallest x and z) spanning `size` (x width, y greatest height, z length). Heights are given
// in scene data (`heights`, resolution x resolution values from 0 to 1, row by row along z),
// or made from `seed` when none are given: smooth noise alone, or, when landforms are set, open
// plains at `plain` with ridges, rises, canyons, basins and a rim (all in world units above the
// terrain's base, x and z from its corner; see engine/render/SeaFloorShape.h). A MeshRenderer with
// mesh "terrain" on the same object draws it; the map chart and the physics heightfield read the
// same samples.
#pragma once

#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

class Terrain : public Component {
  HADAL_COMPONENT(Terrain)
 public:
  Vec3 size{100, 10, 100};
  int resolution = 65;
  std::vector<float> heights;
  int seed = 1;
  float roughness = 0.5f;  // 0 smooth swells, 1 rough ground
  Color lowColor{0.18f, 0.2f, 0.22f, 1};
  Color highColor{0.45f, 0.42f, 0.36f, 1};

  // Landforms of a generated floor. Points are (x, z, value) from the terrain's corner.
  float plain = 0;                        // height of the open plains above the base
  float plainRelief = 0;                  // seeded swell up and down from it
  float warp = 0;                         // how far seeded noise pushes the landforms about
  std::vector<std::vector<Vec3>> ridges;  // crest lines (x, z, crest height)
  float ridgeWidth = 20;                  // flank width either side of a crest
  std::vector<Vec3> rises;                // flat-topped discs (x, z, radius)
  float riseHeight = 0, riseSlope = 10;
  std::vector<std::vector<Vec3>> canyons;  // cut lines (x, z, floor half width)
  float canyonFloor = 0, canyonWall = 10;
  std::vector<Vec3> basins;  // scooped discs (x, z, radius)
  float basinFloor = 0, basinSlope = 10;
  float rimHeight = 0, rimWidth = 0;  // the climb at the square's edge

  // The corner with the smallest x and z, in world space.
  Vec3 position() const;
  // Height samples, 0 to 1, resolution x resolution, row by row along z.
  const std::vector<float>& samples() const;
  // World height of the ground under a world point (clamped to the grid's edge).
  float SampleHeight(Vec3 worldPoint) const;
  int sampleCount() const;  // samples a side

  // The terrain on the first active object, or nullptr.
  static Terrain* Active(const World& world);

  void OnCreate() override;
  static void Declare(Declaration<Terrain>& d);

 private:
  void Generate() const;
  mutable std::vector<float> generated_;
  mutable std::size_t generatedFor_ = 0;

 public:
  // A fingerprint of everything the generated floor depends on, so that users of the samples
  // can tell when to build again.
  std::size_t generationKey() const;
};

}  // namespace hadal
