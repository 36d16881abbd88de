// A heightfield: a square grid of `resolution` x `resolution` heights from 0 to 1, row by row
// along z, over the object's position (the corner with the smallest x and z), spanning `size`
// (x width, y greatest height, z length). Neither the object's rotation nor its scale apply.
//
// With `heights` empty the field is that of the Terrain on the same object, the sea floor the
// renderer draws and the map reads (its size, resolution and samples); with no Terrain there
// either, it is flat at height 0 over this collider's own size.
//
// Code that changes the heights later goes through SetHeights, which tells the physics
// service to rebuild the field.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace hadal {

class Terrain;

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

  // The grid the field is built from, by the rule above. Throws std::invalid_argument when the
  // data does not fit the resolution.
  struct Grid {
    Vec3 size;
    int resolution = 0;
    std::vector<float> samples;
  };
  Grid CurrentGrid() const;
  // What the field depends on: two equal sources build the same field.
  struct Source {
    Vec3 size;
    int resolution = 0, revision = 0, seed = 0;
    std::size_t count = 0;
    float roughness = 0;
    std::size_t shape = 0;  // the terrain's generation key
    bool fromTerrain = false;
    friend bool operator==(const Source&, const Source&) = default;
  };
  Source CurrentSource() const;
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
  // The Terrain this collider follows, if any.
  const Terrain* Followed() const;
  int revision_ = 0;
};

}  // namespace hadal
