// The sea floor's landforms: ridges stand above the plain (lower at a saddle), canyons and
// basins sink below it, the rim walls the square in, the same seed always gives the same floor,
// and what the hull collides with is that same floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SeaFloorShape.h"
#include "platform/Physics.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Terrain.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// A 200 x 200 square: plain at 40, a ridge along z 50 with a saddle at x 100, a rise in the
// north-east cut by a canyon running north, a basin in the north-west, and a rim.
SeaFloorShape Sample() {
  SeaFloorShape s;
  s.width = 200;
  s.length = 200;
  s.plain = 40;
  s.plainRelief = 2;
  s.seed = 11;
  s.ridges = {{{0, 50, 80}, {80, 50, 80}, {100, 50, 45}, {120, 50, 80}, {200, 50, 80}}};
  s.ridgeWidth = 15;
  s.rises = {{150, 150, 30}};
  s.riseHeight = 85;
  s.riseSlope = 15;
  s.canyons = {{{150, 100, 4}, {150, 200, 4}}};
  s.canyonFloor = 10;
  s.canyonWall = 10;
  s.basins = {{50, 150, 20}};
  s.basinFloor = 15;
  s.basinSlope = 10;
  s.rimHeight = 90;
  s.rimWidth = 12;
  return s;
}

struct Landform {
  const char* name;
  float x, z;
  float low, high;  // the height lies between
};

class SeaFloorLandforms : public ::testing::TestWithParam<Landform> {};

TEST_P(SeaFloorLandforms, StandWhereTheyAreDrawn) {
  const Landform& f = GetParam();
  const float h = SeaFloorHeight(Sample(), f.x, f.z);
  EXPECT_GE(h, f.low) << f.name;
  EXPECT_LE(h, f.high) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sample, SeaFloorLandforms,
    ::testing::Values(Landform{"plain", 60, 100, 38, 42}, Landform{"ridge crest", 40, 50, 78, 82},
                      Landform{"ridge flank", 40, 57.5f, 55, 65},
                      Landform{"saddle", 100, 50, 43, 47}, Landform{"rise top", 170, 150, 83, 87},
                      Landform{"canyon floor in the rise", 150, 150, 8, 12},
                      Landform{"canyon floor across the plain", 150, 102, 8, 12},
                      Landform{"basin floor", 50, 150, 13, 17},
                      Landform{"rim at the edge", 0, 100, 88, 92},
                      Landform{"rim beyond its width", 15, 100, 38, 42}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(SeaFloorShape, TheCanyonLiesBelowThePlainAndTheRidgeAboveIt) {
  const SeaFloorShape s = Sample();
  for (float x = 20; x <= 180; x += 10) {
    const float ridge = SeaFloorHeight(s, x, 50), plain = SeaFloorHeight(s, x, 100);
    if (x > 80 && x < 120) continue;  // the saddle
    EXPECT_GT(ridge, plain + 30) << x;
  }
  for (float z = 110; z <= 185; z += 5)
    EXPECT_LT(SeaFloorHeight(s, 150, z), SeaFloorHeight(s, 60, 100) - 20) << z;
}

TEST(SeaFloorShape, TheSameSeedGivesTheSameFloorAndAnotherSeedAnotherSwell) {
  const SeaFloorShape a = Sample();
  SeaFloorShape b = Sample(), c = Sample();
  c.seed = 12;
  int differ = 0;
  for (float x = 0; x <= 200; x += 7)
    for (float z = 0; z <= 200; z += 7) {
      EXPECT_EQ(SeaFloorHeight(a, x, z), SeaFloorHeight(b, x, z));
      differ += SeaFloorHeight(a, x, z) != SeaFloorHeight(c, x, z);
    }
  EXPECT_GT(differ, 100);
}

TEST(SeaFloorShape, TheWarpBendsTheEdgesButKeepsEveryLandformNearItsPlace) {
  const SeaFloorShape straight = Sample();
  SeaFloorShape bent = Sample();
  bent.warp = 6;
  int moved = 0;
  for (float x = 20; x <= 80; x += 5) {
    float crest = 0;
    for (float z = 42; z <= 58; z += 0.5f) crest = std::max(crest, SeaFloorHeight(bent, x, z));
    EXPECT_GT(crest, 76) << "the crest stays within the warp of its line at x " << x;
    moved += std::fabs(SeaFloorHeight(bent, x, 57) - SeaFloorHeight(straight, x, 57)) > 1;
  }
  EXPECT_GT(moved, 3) << "the flank wanders";
  EXPECT_EQ(SeaFloorHeight(bent, 0, 100), SeaFloorHeight(straight, 0, 100)) << "the rim stays put";
}

TEST(SeaFloorShape, WithoutLandformsItIsTheSwellAlone) {
  SeaFloorShape s;
  s.plain = 10;
  s.plainRelief = 0;
  EXPECT_FALSE(s.HasLandforms());
  EXPECT_EQ(SeaFloorHeight(s, 30, 70), 10);
}

TEST(SeaFloorShape, DistanceToALineFindsTheNearestSegment) {
  const std::vector<Vec3> line = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}};
  const LineDistance beside = DistanceToLine(line, 5, -3);
  EXPECT_FLOAT_EQ(beside.distance, 3);
  EXPECT_EQ(beside.segment, 0);
  EXPECT_FLOAT_EQ(beside.along, 0.5f);
  const LineDistance past = DistanceToLine(line, 13, 14);
  EXPECT_FLOAT_EQ(past.distance, 5);
  EXPECT_EQ(past.segment, 1);
  EXPECT_FLOAT_EQ(past.along, 1);
}

// The terrain component generates its samples from the landforms of its scene data; the hull's
// heightfield is built from the same samples, so a ray along the sub's depth stops at the ridge
// where the height function puts it.
TEST(SeaFloorShape, TheTerrainAndItsColliderFollowTheLandforms) {
  test::TestEngine t;
  t.Open("T", R"({"objects": [{"name": "Floor", "layer": 9, "position": [0, -100, 0],
    "components": [{"type": "Terrain", "size": [200, 100, 200], "resolution": 101, "seed": 11,
      "plain": 40, "plainRelief": 2,
      "ridges": [[[0, 50, 80], [80, 50, 80], [100, 50, 45], [120, 50, 80], [200, 50, 80]]],
      "ridgeWidth": 15, "rimHeight": 90, "rimWidth": 12},
     {"type": "TerrainCollider"}]}]})");
  t.Step(2);
  const Terrain& floor = *t.world().FindActive("Floor")->GetComponent<Terrain>();
  SeaFloorShape shape;
  shape.width = shape.length = 200;
  shape.plain = 40;
  shape.plainRelief = 2;
  shape.seed = 11;
  shape.roughness = floor.roughness;
  shape.ridges = floor.ridges;
  shape.ridgeWidth = 15;
  shape.rimHeight = 90;
  shape.rimWidth = 12;
  for (float x = 0; x <= 200; x += 20)
    for (float z = 0; z <= 200; z += 20)
      EXPECT_NEAR(floor.SampleHeight({x, 0, z}), -100 + SeaFloorHeight(shape, x, z), 0.01f)
          << x << ", " << z;
  IPhysics& physics = *t.engine().services().physics;
  const LayerMask rock = LayerMask::Of({9});
  // At 35 below the top (height 65): blocked by the ridge at x 40, open over the saddle.
  const auto wall = physics.Raycast({40, -35, 90}, {0, 0, -1}, 80, rock, QueryTriggers::Ignore);
  ASSERT_TRUE(wall);
  EXPECT_GT(wall->point.z, 50);
  EXPECT_LT(wall->point.z, 62);
  EXPECT_FALSE(physics.Raycast({100, -35, 90}, {0, 0, -1}, 70, rock, QueryTriggers::Ignore));
  // The rim stops the same ray going out of the square.
  EXPECT_TRUE(physics.Raycast({100, -35, 90}, {1, 0, 0}, 100, rock, QueryTriggers::Ignore));
}

}  // namespace
}  // namespace hadal
