/*
 * Supplies a mesh collider's triangles, either from a shape generated by name or from stored
 * vertices and indices. Each setter raises revision_, so a change shows as a different number.
 * Neither setter checks its data: bad names and indices come to light in Triangles, which throws
 * std::invalid_argument.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <stdexcept>

namespace hadal {
namespace {

// A unit cube around the origin, four corners a face so that each face has its own normal.
void MakeBox(std::vector<Vec3>& v, std::vector<int>& idx) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {0.5f, -0.5f}) {
      // For axis 0 this gives u = 1 and w = 2: y cross z is x, so the corners turn
      // counter-clockwise around +x.
      const int u = (axis + 1) % 3, w = (axis + 2) % 3;  // e_u x e_w = e_axis
      const int base = static_cast<int>(v.size());
      for (auto [a, b] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
        float p[3];
        p[axis] = side;
        p[u] = a;
        p[w] = b;
        v.push_back({p[0], p[1], p[2]});
      }
      // Counter-clockwise seen from outside: the corner order above for the + side,
      // reversed for the - side.
      if (side > 0) {
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      } else {
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      }
    }
  }
}

void MakeQuad(std::vector<Vec3>& v, std::vector<int>& idx) {
  v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  // The edges 0-2 (1, 1, 0) and 0-1 (1, 0, 0) have the cross product (0, 0, -1).
  idx = {0, 2, 1, 0, 3, 2};  // facing -z
}

void MakePlane(std::vector<Vec3>& v, std::vector<int>& idx) {
  v = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  idx = {0, 2, 1, 0, 3, 2};  // facing +y
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
  // Triangles prefers a name to the arrays, so one left here would hide the new data.
  mesh.clear();
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  ++revision_;
}

void MeshCollider::SetGeneratedMesh(std::string name) {
  mesh = std::move(name);
  ++revision_;
}

void MeshCollider::Triangles(std::vector<Vec3>& outVertices, std::vector<int>& outIndices) const {
  // MakeBox appends and numbers its corners from the vector's size, so old contents must go first.
  outVertices.clear();
  outIndices.clear();
  if (mesh == "box") {
    MakeBox(outVertices, outIndices);
  } else if (mesh == "quad") {
    MakeQuad(outVertices, outIndices);
  } else if (mesh == "plane") {
    MakePlane(outVertices, outIndices);
  } else if (!mesh.empty()) {
    throw std::invalid_argument("unknown mesh \"" + mesh +
                                "\" (box, quad, plane, or empty for vertices and triangles)");
  } else {
    if (triangles.empty() || triangles.size() % 3 != 0)
      throw std::invalid_argument("triangles must hold three vertex indices per triangle");
    // Checked before the copy, so a failure leaves both outputs empty.
    for (int i : triangles)
      if (i < 0 || i >= static_cast<int>(vertices.size()))
        throw std::invalid_argument("triangle index " + std::to_string(i) + " is not a vertex (" +
                                    std::to_string(vertices.size()) + " vertices)");
    for (const Vec3& p : vertices)
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        throw std::invalid_argument("a vertex that is not finite");
    outVertices = vertices;
    outIndices = triangles;
  }
}

}  // namespace hadal
