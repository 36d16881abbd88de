// How much a light gives at a point: the smooth fall-off to its range, the spot's cone, and
// directional lights that reach everywhere.
#include <gtest/gtest.h>

#include "engine/core/WorldControl.h"
#include "platform/render/Light.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

struct LightCase {
  const char* light;
  Vec3 point;
  float expected;
};

class LightContribution : public ::testing::TestWithParam<LightCase> {};

// The scene's lights sit unturned at the origin, so a point's length is its distance and the spot
// shines along +z.
TEST_P(LightContribution, MatchesTheFallOff) {
  test::TestEngine t;
  t.Open("L", R"({"objects": [
    {"name": "Point", "components": [{"type": "Light", "intensity": 2, "range": 10}]},
    {"name": "Spot", "components": [{"type": "Light", "lightType": "spot", "range": 10,
       "spotAngle": 60}]},
    {"name": "Sun", "components": [{"type": "Light", "lightType": "directional",
       "intensity": 0.5}]}]})");
  const Light& l = *t.world().FindActive(GetParam().light)->GetComponent<Light>();
  EXPECT_NEAR(l.Contribution(GetParam().point), GetParam().expected, 1e-4f);
}

// At half the range the expected share is (1 - (5/10)^2)^2 = 0.75^2 = 0.5625, times the intensity:
// 1.125 for the point light. At the range and beyond it is 0. The spot's 60 degrees are the whole
// cone, 30 to each side, and (0, 5, 0.1) is almost 89 degrees off its axis. The sun gives its
// plain intensity at any distance.
INSTANTIATE_TEST_SUITE_P(
    Points, LightContribution,
    ::testing::Values(LightCase{"Point", {0, 0, 0}, 2}, LightCase{"Point", {5, 0, 0}, 2 * 0.5625f},
                      LightCase{"Point", {0, 10, 0}, 0}, LightCase{"Point", {0, 0, 20}, 0},
                      LightCase{"Spot", {0, 0, 5}, 0.5625f},  // straight ahead
                      LightCase{"Spot", {0, 5, 0.1f}, 0},     // far outside the cone
                      LightCase{"Spot", {0, 0, -5}, 0},       // behind
                      LightCase{"Sun", {100, -50, 3}, 0.5f}));

TEST(LightScene, AnUnknownTypeIsALoadError) {
  test::TestEngine t;
  t.world().scenes().AddSceneText(
      "L",
      R"({"objects": [{"name": "X", "components": [{"type": "Light", "lightType": "area"}]}]})");
  // A bad scene does not throw here; the failure is read from the log.
  WorldControl(t.world()).LoadSceneNow("L");
  const auto logged = t.Logged();
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("unknown light type \"area\""), std::string::npos);
}

}  // namespace
}  // namespace hadal
