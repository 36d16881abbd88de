// The sea floor: a square grid of heights over the object's position (the corner with the
// smallest x and z) spanning `size` (x width, y greatest height, z length). Heights are given
// in scene data (`heights`, resolution x resolution values from 0 to 1, row by row along z),
// or made from `seed` as smooth noise when none are given. A MeshRenderer with mesh
// "terrain" on the same object draws it; the map chart and the physics heightfield read the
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
  mutable int generatedFor_ = -1;
};

}  // namespace hadal
