// A static triangle mesh: one of the generated meshes named by `mesh` ("box": 1 a side;
// "quad": 1 by 1 in x and y, facing -z; "plane": 10 by 10 in x and z, facing up), or, with
// `mesh` empty, the triangles of `vertices` and `triangles` (three vertex indices each). A
// triangle faces the side its (b - a) x (c - a) points to; rays only hit front faces, so a
// ray that starts inside a closed mesh does not hit it. The object's scale scales it.
//
// Scene files set the arrays before the collider joins the physics service. Code that
// changes the shape later goes through SetMesh, which tells the service to rebuild it.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace hadal {

class MeshCollider : public Collider {
  HADAL_COMPONENT(MeshCollider)
 public:
  std::string mesh = "box";
  std::vector<Vec3> vertices;
  std::vector<int> triangles;

  ColliderKind kind() const override { return ColliderKind::Mesh; }

  void SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles);
  void SetGeneratedMesh(std::string name);
  // Counts changes made through the setters.
  int revision() const { return revision_; }

  // The triangles the collider stands for, in the object's own frame (scale not applied).
  // Throws std::invalid_argument naming what is wrong with the data.
  void Triangles(std::vector<Vec3>& outVertices, std::vector<int>& outIndices) const;

  static void Declare(Declaration<MeshCollider>& d) {
    d.base<Collider>()
        .field("mesh", &MeshCollider::mesh)
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
  }

 private:
  int revision_ = 0;
};

}  // namespace hadal
