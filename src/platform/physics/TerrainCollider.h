// A heightfield: a square grid of `resolution` x `resolution` heights from 0 to 1, row by row
// along z, over the object's position (the corner with the smallest x and z), spanning `size`
// (x width, y greatest height, z length). The object's scale does not apply. With `heights`
// empty the grid is flat at height 0.
//
// Code that changes the heights later goes through SetHeights, which tells the physics
// service to rebuild the field.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace hadal {

class TerrainCollider : public Collider {
  HADAL_COMPONENT(TerrainCollider)
 public:
  Vec3 size{100, 10, 100};
  int resolution = 65;
  std::vector<float> heights;

  ColliderKind kind() const override { return ColliderKind::Terrain; }

  // Throws std::invalid_argument when the count is not resolution squared or resolution < 2.
  void SetHeights(int newResolution, std::vector<float> newHeights);
  int revision() const { return revision_; }

  // The samples the field is built from: `heights`, or a flat grid when it is empty. Throws
  // std::invalid_argument when the data does not fit `resolution`.
  std::vector<float> Samples() const;
  // World height of the surface under a world point (clamped to the grid's edge), on the
  // same triangles the physics uses.
  float SampleHeight(Vec3 worldPoint) const;

  static void Declare(Declaration<TerrainCollider>& d) {
    d.base<Collider>()
        .field("size", &TerrainCollider::size)
        .field("resolution", &TerrainCollider::resolution)
        .field("heights", &TerrainCollider::heights);
  }

 private:
  int revision_ = 0;
};

}  // namespace hadal
