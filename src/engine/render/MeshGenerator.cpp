#include "engine/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/Terrain.h"

namespace hadal {

namespace {

constexpr float kPi = 3.14159265358979f;

// One flat face: `n` outward, `up` along the picture's v. The picture's u runs to the right of
// someone who looks at the face from outside, which in this left-handed frame is cross(n, up).
void AddFace(MeshData& m, glm::vec3 center, glm::vec3 n, glm::vec3 up, glm::vec2 size) {
  const glm::vec3 right = glm::cross(n, up);
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const glm::vec2& c : corners) {
    MeshVertex v;
    v.position = center + right * ((c.x - 0.5f) * size.x) + up * ((c.y - 0.5f) * size.y);
    v.normal = n;
    v.uv = c;
    m.vertices.push_back(v);
  }
  // cross(right, up) = -n here, so the corners go the other way round.
  for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

// Rounded meshes are built as grids; this turns each triangle to face the way its normals do.
void OrientByNormals(MeshData& m) {
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
      std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

// A grid of (columns + 1) x (rows + 1) vertices made by `at(u, v)`, as two triangles a cell.
// Each cell is two triangles; cutFromXToZ cuts it along (c + 1, r)-(c, r + 1), the cut of
// the sea floor's height grid (platform/HeightGrid.h), otherwise along (c, r)-(c + 1, r + 1).
template <class F>
void AddGrid(MeshData& m, int columns, int rows, F&& at, bool cutFromXToZ = false) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      m.vertices.push_back(at(static_cast<float>(c) / static_cast<float>(columns),
                              static_cast<float>(r) / static_cast<float>(rows)));
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::uint32_t i =
          base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
      if (cutFromXToZ) {
        for (std::uint32_t k : {i, i + 1, i + stride, i + 1, i + stride + 1, i + stride})
          m.indices.push_back(k);
      } else {
        for (std::uint32_t k : {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride})
          m.indices.push_back(k);
      }
    }
}

// A disc cap at height y, facing up (+1) or down (-1).
void AddCap(MeshData& m, int segments, float y, float radius, float facing) {
  const auto center = static_cast<std::uint32_t>(m.vertices.size());
  MeshVertex mid;
  mid.position = {0, y, 0};
  mid.normal = {0, facing, 0};
  mid.uv = {0.5f, 0.5f};
  m.vertices.push_back(mid);
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    MeshVertex v;
    v.position = {radius * std::sin(a), y, radius * std::cos(a)};
    v.normal = mid.normal;
    v.uv = {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)};
    m.vertices.push_back(v);
  }
  for (int s = 0; s < segments; ++s)
    for (std::uint32_t k : {center, center + 1 + static_cast<std::uint32_t>(s),
                            center + 2 + static_cast<std::uint32_t>(s)})
      m.indices.push_back(k);
}

// A point on a ring about y: angle u (0..1 of a turn), at height y, radius r.
glm::vec3 Ring(float u, float y, float r) {
  const float a = 2 * kPi * u;
  return {r * std::sin(a), y, r * std::cos(a)};
}

}  // namespace

MeshData MeshGenerator::Box() {
  MeshData m;
  const glm::vec3 y{0, 1, 0};
  AddFace(m, {0, 0, -0.5f}, {0, 0, -1}, y, {1, 1});
  AddFace(m, {0, 0, 0.5f}, {0, 0, 1}, y, {1, 1});
  AddFace(m, {0.5f, 0, 0}, {1, 0, 0}, y, {1, 1});
  AddFace(m, {-0.5f, 0, 0}, {-1, 0, 0}, y, {1, 1});
  AddFace(m, {0, 0.5f, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1});
  AddFace(m, {0, -0.5f, 0}, {0, -1, 0}, {0, 0, -1}, {1, 1});
  return m;
}

MeshData MeshGenerator::Quad() {
  MeshData m;
  AddFace(m, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 1});
  return m;
}

MeshData MeshGenerator::Plane(int cells) {
  MeshData m;
  AddGrid(m, cells, cells, [](float u, float v) {
    MeshVertex p;
    p.position = {(u - 0.5f) * 10, 0, (v - 0.5f) * 10};
    p.normal = {0, 1, 0};
    p.uv = {u, v};
    return p;
  });
  OrientByNormals(m);
  return m;
}

MeshData MeshGenerator::Sphere(int segments, int rings) {
  MeshData m;
  AddGrid(m, segments, rings, [](float u, float v) {
    const float polar = kPi * v;  // 0 at the bottom
    const float r = std::sin(polar);
    MeshVertex p;
    p.normal = Ring(u, -std::cos(polar), r);
    p.position = p.normal * 0.5f;
    p.uv = {u, v};
    return p;
  });
  OrientByNormals(m);
  return m;
}

MeshData MeshGenerator::Cylinder(int segments) {
  MeshData m;
  AddGrid(m, segments, 1, [](float u, float v) {
    MeshVertex p;
    p.position = Ring(u, v * 2 - 1, 0.5f);
    p.normal = Ring(u, 0, 1);
    p.uv = {u, v};
    return p;
  });
  AddCap(m, segments, 1, 0.5f, 1);
  AddCap(m, segments, -1, 0.5f, -1);
  OrientByNormals(m);
  return m;
}

MeshData MeshGenerator::Capsule(int segments, int rings) {
  MeshData m;
  // Bottom half sphere, the straight part, top half sphere: one grid from bottom to top.
  const int rows = rings * 2 + 1;
  AddGrid(m, segments, rows, [rings, rows](float u, float v) {
    const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
    MeshVertex p;
    float y = 0, r = 0.5f;
    glm::vec3 n{0};
    if (row <= rings) {
      const float polar = 0.5f * kPi * static_cast<float>(row) / static_cast<float>(rings);
      n = Ring(u, -std::cos(polar), std::sin(polar));
      y = -0.5f - 0.5f * std::cos(polar);
      r = 0.5f * std::sin(polar);
    } else {
      const float polar =
          0.5f * kPi * (1 + static_cast<float>(row - rings - 1) / static_cast<float>(rings));
      n = Ring(u, -std::cos(polar), std::sin(polar));
      y = 0.5f - 0.5f * std::cos(polar);
      r = 0.5f * std::sin(polar);
    }
    p.position = Ring(u, y, r);
    p.normal = glm::normalize(n);
    p.uv = {u, (y + 1) / 2};
    return p;
  });
  OrientByNormals(m);
  return m;
}

MeshData MeshGenerator::Torus(int segments, int sides) {
  constexpr float kRing = 0.4f, kTube = 0.1f;
  MeshData m;
  AddGrid(m, segments, sides, [](float u, float v) {
    const float a = 2 * kPi * v;  // round the tube, 0 on the outside
    const glm::vec3 out = Ring(u, 0, 1);
    MeshVertex p;
    p.normal = out * std::cos(a) + glm::vec3(0, std::sin(a), 0);
    p.position = out * kRing + p.normal * kTube;
    p.uv = {u, v};
    return p;
  });
  OrientByNormals(m);
  return m;
}

MeshData MeshGenerator::ForTerrain(const Terrain& terrain) {
  MeshData m;
  const int n = terrain.sampleCount();
  const std::vector<float>& h = terrain.samples();
  const glm::vec3 size = {terrain.size.x, terrain.size.y, terrain.size.z};
  auto height = [&](int x, int z) {
    x = std::clamp(x, 0, n - 1);
    z = std::clamp(z, 0, n - 1);
    return h[static_cast<std::size_t>(z) * n + x];
  };
  const float dx = size.x / static_cast<float>(n - 1), dz = size.z / static_cast<float>(n - 1);
  const glm::vec4 low{terrain.lowColor.r, terrain.lowColor.g, terrain.lowColor.b, 1};
  const glm::vec4 high{terrain.highColor.r, terrain.highColor.g, terrain.highColor.b, 1};
  AddGrid(
      m, n - 1, n - 1,
      [&](float u, float v) {
        const int x = static_cast<int>(std::lround(u * static_cast<float>(n - 1)));
        const int z = static_cast<int>(std::lround(v * static_cast<float>(n - 1)));
        MeshVertex p;
        const float y = height(x, z);
        p.position = {u * size.x, y * size.y, v * size.z};
        // The slope from the neighbours on each side.
        const float sx = (height(x + 1, z) - height(x - 1, z)) * size.y / (2 * dx);
        const float sz = (height(x, z + 1) - height(x, z - 1)) * size.y / (2 * dz);
        p.normal = glm::normalize(glm::vec3(-sx, 1, -sz));
        p.uv = {u, v};
        p.color = glm::mix(low, high, y);
        return p;
      },
      true);
  OrientByNormals(m);
  return m;
}

float MeshGenerator::BoundingRadius(const std::string& mesh) {
  // Asked for every mesh a camera may see, every frame: a view compares the lengths first,
  // where a string against a literal would compare the bytes of each name in the list.
  const std::string_view name = mesh;
  if (name == "terrain") return 0;
  if (name == "quad") return 0.7072f;  // the corner of a 1 x 1 square
  if (name == "plane") return 7.072f;
  if (name == "sphere" || name == "torus") return 0.5f;
  if (name == "cylinder") return 1.1181f;  // a rim: sqrt(0.5^2 + 1)
  if (name == "capsule") return 1.0001f;
  return 0.8661f;  // the box's corner
}

MeshData MeshGenerator::ForName(const std::string& name, const Terrain* terrain) {
  if (name == "quad") return Quad();
  if (name == "plane") return Plane();
  if (name == "sphere") return Sphere();
  if (name == "cylinder") return Cylinder();
  if (name == "capsule") return Capsule();
  if (name == "torus") return Torus();
  if (name == "terrain" && terrain) return ForTerrain(*terrain);
  return Box();
}

}  // namespace hadal
