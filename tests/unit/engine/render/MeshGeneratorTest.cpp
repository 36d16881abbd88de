// The generated meshes: faces look outwards, normals are unit length, texture coordinates stay
// in 0..1 and the sizes are the documented ones.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/MeshGenerator.h"
#include "platform/render/Terrain.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

struct MeshCase {
  const char* name;
  glm::vec3 min, max;  // the bounding box the documentation gives
};

class GeneratedMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(GeneratedMesh, FacesLookTheWayTheirNormalsDo) {
  const MeshData m = MeshGenerator::ForName(GetParam().name, nullptr);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices.at(m.indices[t]);
    const MeshVertex& b = m.vertices.at(m.indices[t + 1]);
    const MeshVertex& c = m.vertices.at(m.indices[t + 2]);
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) continue;  // a pole's sliver
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
  }
}

TEST_P(GeneratedMesh, NormalsAreUnitAndTextureCoordinatesInRange) {
  const MeshData m = MeshGenerator::ForName(GetParam().name, nullptr);
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
    EXPECT_GE(v.uv.y, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
  }
}

TEST_P(GeneratedMesh, HasTheDocumentedSize) {
  const MeshData m = MeshGenerator::ForName(GetParam().name, nullptr);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lo[i], GetParam().min[i], 1e-3f) << "axis " << i;
    EXPECT_NEAR(hi[i], GetParam().max[i], 1e-3f) << "axis " << i;
  }
}

TEST_P(GeneratedMesh, LiesWithinItsBoundingRadius) {
  // The renderer leaves out meshes whose sphere is out of view: one that is too small would
  // make a mesh vanish at the edge of the screen.
  const MeshData m = MeshGenerator::ForName(GetParam().name, nullptr);
  const float radius = MeshGenerator::BoundingRadius(GetParam().name);
  float farthest = 0;
  for (const MeshVertex& v : m.vertices) farthest = std::max(farthest, glm::length(v.position));
  EXPECT_LE(farthest, radius);
  EXPECT_GT(farthest, radius * 0.99f) << "no looser than it needs to be";
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, GeneratedMesh,
    ::testing::Values(MeshCase{"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                      MeshCase{"plane", {-5, 0, -5}, {5, 0, 5}},
                      MeshCase{"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      MeshCase{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      MeshCase{"torus", {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratedMeshQuad, PictureReadsLeftToRightFromTheFront) {
  // The quad faces -z; a viewer in front of it looks along +z with +x to the right.
  const MeshData m = MeshGenerator::Quad();
  for (const MeshVertex& v : m.vertices) {
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
  }
}

TEST(GeneratedMeshTorus, EveryPointLiesOnTheTubeAndItsNormalPointsAwayFromTheRing) {
  const MeshData m = MeshGenerator::Torus();
  for (const MeshVertex& v : m.vertices) {
    // The nearest point of the ring's middle circle (radius 0.4 in the xz plane).
    const glm::vec3 flat{v.position.x, 0, v.position.z};
    const glm::vec3 ring = glm::normalize(flat) * 0.4f;
    EXPECT_NEAR(glm::distance(v.position, ring), 0.1f, 1e-4f);
    EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position - ring)), 0.999f);
  }
}

TEST(GeneratedMeshTerrain, FollowsTheHeightsAndColoursByHeight) {
  test::TestEngine t;
  t.Open("T", R"({"objects": [{"name": "Ground", "components": [{"type": "Terrain",
      "size": [30, 6, 30], "heights": [0, 0, 0, 0, 1, 0, 0, 0, 0],
      "lowColor": [0, 0, 0], "highColor": [1, 1, 1]}]}]})");
  const Terrain* terrain = t.world().FindActive("Ground")->GetComponent<Terrain>();
  const MeshData m = MeshGenerator::ForTerrain(*terrain);
  ASSERT_EQ(m.vertices.size(), 9u);
  const MeshVertex& peak = m.vertices[4];
  EXPECT_FLOAT_EQ(peak.position.x, 15);
  EXPECT_FLOAT_EQ(peak.position.y, 6);
  EXPECT_FLOAT_EQ(peak.position.z, 15);
  EXPECT_FLOAT_EQ(peak.color.x, 1);
  EXPECT_FLOAT_EQ(m.vertices[0].color.x, 0);
  // The middle of the +x edge slopes down away from the peak: its normal leans further out.
  EXPECT_GT(m.vertices[5].normal.x, 0);
  EXPECT_FLOAT_EQ(m.vertices[4].normal.y, 1);
}

}  // namespace
}  // namespace hadal
