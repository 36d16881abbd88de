// A mesh on the processor side: vertices with position, normal, texture coordinates and colour,
// and triangles as index triples. Every triangle (a, b, c) has cross(b - a, c - a) pointing the
// way its face looks.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace hadal {

struct MeshVertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  glm::vec4 color{1};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace hadal
