// The generated meshes MeshRenderer names, in the sizes its header gives. Texture coordinates
// run 0..1 across each face so that a picture shows the right way round to someone looking at
// the face from outside (u to the viewer's right, v up).
#pragma once

#include <string>

#include "engine/render/MeshData.h"

namespace hadal {

class Terrain;

class MeshGenerator {
 public:
  static MeshData Box();
  static MeshData Quad();
  static MeshData Plane(int cells = 10);
  static MeshData Sphere(int segments = 24, int rings = 16);
  static MeshData Cylinder(int segments = 24);
  static MeshData Capsule(int segments = 24, int rings = 8);
  // A ring about y: outer radius 0.5, tube radius 0.1 (x and z -0.5..0.5, y -0.1..0.1), for
  // dial rims, hatch wheels and lamp guards; u runs round the ring, v round the tube.
  static MeshData Torus(int segments = 24, int sides = 8);
  // In the terrain's own frame: x 0..size.x, z 0..size.z, heights times size.y, coloured from
  // lowColor to highColor by height.
  static MeshData ForTerrain(const Terrain& terrain);
  // The radius about the origin that holds every vertex of a named mesh at scale 1 (0 for
  // "terrain", whose size is its own).
  static float BoundingRadius(const std::string& name);
  // By MeshRenderer's name; "terrain" needs the terrain, an unknown name gives a box.
  static MeshData ForName(const std::string& name, const Terrain* terrain);
};

}  // namespace hadal
