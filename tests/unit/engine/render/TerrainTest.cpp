// The terrain's heights, its place, and which terrain is the active one.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/WorldControl.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/SeaFloorShape.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Terrain.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

const char* kTwoTerrains = R"({"objects": [
  {"name": "Off", "active": false, "components": [{"type": "Terrain"}]},
  {"name": "Ground", "position": [-10, -5, 20], "components": [{"type": "Terrain",
     "size": [20, 4, 10], "heights": [0, 1, 0.5, 0.5]}]}
]})";

struct HeightCase {
  Vec3 point;
  float expected;
};

class TerrainHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(TerrainHeight, LiesOnTheTrianglesOfItsCell) {
  test::TestEngine t;
  t.Open("T", kTwoTerrains);
  const Terrain* terrain = Terrain::Active(t.world());
  ASSERT_NE(terrain, nullptr);
  EXPECT_NEAR(terrain->SampleHeight(GetParam().point), GetParam().expected, 1e-4f);
}

// Samples: (x 0, z 0) 0, (x 1, z 0) 1, (x 0, z 1) 0.5, (x 1, z 1) 0.5; height 4 above y -5.
INSTANTIATE_TEST_SUITE_P(
    Points, TerrainHeight,
    ::testing::Values(HeightCase{{-10, 0, 20}, -5}, HeightCase{{10, 0, 20}, -1},
                      HeightCase{{0, 0, 20}, -3}, HeightCase{{-10, 0, 30}, -3},
                      // The centre is on the cut from (x 1, z 0) to (x 0, z 1): (1 + 0.5) / 2.
                      HeightCase{{0, 0, 25}, -5 + 4 * 0.75f},
                      HeightCase{{-50, 0, 0}, -5},  // outside: the nearest edge
                      HeightCase{{50, 0, 20}, -1}));

// The height under a point inside a cell, from the drawn mesh: the triangle whose (x, z)
// outline holds the point. Positions are relative to the terrain's corner.
float MeshHeight(const MeshData& m, float x, float z) {
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = m.vertices[m.indices[i]].position,
                    b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
    const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
    const float wc = 1 - wa - wb;
    if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) return wa * a.y + wb * b.y + wc * c.y;
  }
  return -1e9f;
}

// What is drawn, what the sub collides with and what both components report agree everywhere
// inside a cell, not only at the samples.
TEST(Terrain, MeshColliderAndHeightLookUpsAgreeInsideACell) {
  test::TestEngine t;
  t.Open("T", R"({"objects": [{"name": "Ground", "position": [-10, -5, 20], "components": [
    {"type": "Terrain", "size": [20, 4, 10], "heights": [0, 1, 0.2, 0.9, 0.1, 0.6, 0.3, 0.8, 0.4]},
    {"type": "TerrainCollider"}]}]})");
  const Terrain& terrain = *t.world().FindActive("Ground")->GetComponent<Terrain>();
  const TerrainCollider& collider =
      *t.world().FindActive("Ground")->GetComponent<TerrainCollider>();
  const MeshData mesh = MeshGenerator::ForTerrain(terrain);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(0.01f, 0.99f);
  for (int i = 0; i < 100; ++i) {
    const Vec3 at{-10 + 20 * unit(rng), 0, 20 + 10 * unit(rng)};
    const float drawn = -5 + MeshHeight(mesh, at.x + 10, at.z - 20);
    EXPECT_NEAR(terrain.SampleHeight(at), drawn, 1e-4f) << at.x << " " << at.z;
    EXPECT_NEAR(collider.SampleHeight(at), drawn, 1e-4f) << at.x << " " << at.z;
  }
}

TEST(Terrain, ActiveOneGivesItsCornerAndSize) {
  test::TestEngine t;
  t.Open("T", kTwoTerrains);
  const Terrain* terrain = Terrain::Active(t.world());
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->object().name(), "Ground");
  EXPECT_EQ(terrain->position(), (Vec3{-10, -5, 20}));
  EXPECT_EQ(terrain->size, (Vec3{20, 4, 10}));
  t.world().FindActive("Ground")->SetActive(false);
  EXPECT_EQ(Terrain::Active(t.world()), nullptr);
}

TEST(Terrain, GeneratedGroundIsRepeatableAndSpansZeroToOne) {
  test::TestEngine a, b;
  const char* scene = R"({"objects": [{"name": "G", "components": [{"type": "Terrain",
      "resolution": 33, "seed": 7}]}]})";
  a.Open("T", scene);
  b.Open("T", scene);
  const auto& ha = Terrain::Active(a.world())->samples();
  const auto& hb = Terrain::Active(b.world())->samples();
  ASSERT_EQ(ha.size(), 33u * 33u);
  EXPECT_EQ(ha, hb);
  EXPECT_FLOAT_EQ(*std::min_element(ha.begin(), ha.end()), 0);
  EXPECT_FLOAT_EQ(*std::max_element(ha.begin(), ha.end()), 1);
}

// A floor of many rows is filled by several threads at once: every sample is still the one the
// height function gives for its own place, with no row missed or filled twice out of place.
TEST(Terrain, ALargeGeneratedFloorHoldsTheHeightOfEverySamplesPlace) {
  test::TestEngine t;
  t.Open("T", R"({"objects": [{"name": "G", "components": [{"type": "Terrain",
      "size": [300, 50, 200], "resolution": 161, "seed": 3, "plain": 5, "plainRelief": 2,
      "ridges": [[[20, 30, 40], [280, 170, 25]]], "ridgeWidth": 30,
      "basins": [[150, 100, 20]], "basinFloor": 1}]}]})");
  const Terrain& terrain = *Terrain::Active(t.world());
  SeaFloorShape shape;
  shape.width = 300;
  shape.length = 200;
  shape.plain = 5;
  shape.plainRelief = 2;
  shape.seed = 3;
  shape.roughness = terrain.roughness;
  shape.ridges = {{{20, 30, 40}, {280, 170, 25}}};
  shape.ridgeWidth = 30;
  shape.basins = {{150, 100, 20}};
  shape.basinFloor = 1;
  const std::vector<float>& h = terrain.samples();
  ASSERT_EQ(h.size(), 161u * 161u);
  int wrong = 0;
  for (int iz = 0; iz < 161; ++iz)
    for (int ix = 0; ix < 161; ++ix) {
      const float step = 1.0f / 160;
      const float expected = Clamp01(SeaFloorHeight(shape, static_cast<float>(ix) * step * 300,
                                                    static_cast<float>(iz) * step * 200) /
                                     50);
      if (h[static_cast<std::size_t>(iz * 161 + ix)] != expected) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(Terrain, BadResolutionIsALoadError) {
  test::TestEngine t;
  t.world().scenes().AddSceneText(
      "T", R"({"objects": [{"name": "G", "components": [{"type": "Terrain", "resolution": 1}]}]})");
  WorldControl(t.world()).LoadSceneNow("T");
  EXPECT_NE(t.world().activeSceneName(), "T");
  const auto logged = t.Logged();
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("resolution is 2 to 1025"), std::string::npos) << logged.back();
}

}  // namespace
}  // namespace hadal
