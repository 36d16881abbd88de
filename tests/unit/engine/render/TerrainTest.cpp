// The terrain's heights, its place, and which terrain is the active one.
#include <gtest/gtest.h>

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

TEST_P(TerrainHeight, BlendsTheFourSamplesAround) {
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
                      HeightCase{{0, 0, 25}, -5 + 4 * 0.5f},
                      HeightCase{{-50, 0, 0}, -5},  // outside: the nearest edge
                      HeightCase{{50, 0, 20}, -1}));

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

TEST(Terrain, BadResolutionIsALoadError) {
  test::TestEngine t;
  t.world().scenes().AddSceneText(
      "T", R"({"objects": [{"name": "G", "components": [{"type": "Terrain", "resolution": 1}]}]})");
  t.world().LoadSceneNow("T");
  EXPECT_NE(t.world().activeSceneName(), "T");
  const auto logged = t.Logged();
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("resolution is 2 to 1025"), std::string::npos) << logged.back();
}

}  // namespace
}  // namespace hadal
