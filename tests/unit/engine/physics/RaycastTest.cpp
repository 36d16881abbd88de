// Ray and sphere casts: distances, the length limit, layer masks, triggers, what counts as the
// hit object, and colliders that are switched off or inactive.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/BulletPhysics.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "support/PhysicsTestKit.h"

namespace hadal {
namespace {

using test::PhysicsWorld;

// An obstacle whose near surface faces the ray 6 units from its origin (by default the
// world origin, looking along +z).
struct ShapeCase {
  // Also used as the suffix of the generated test's name, so it must be unique in the table and
  // hold only letters, digits and underscores.
  const char* name;
  const char* obstacle;  // an object entry
  // Entries that leave out these last two fields keep the defaults. The ones that look down,
  // Terrain and Plane, set both.
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
};

// Each entry puts its near surface at 6 by its own sum. Box: 6.5 less half a unit. ScaledBox: 7
// less half of 2. OffsetBox: 5 + 1.5 - 0.5. CapsuleEndOn: 7.5 less half of height 3, so the height
// includes the round caps. Terrain: sample 0.5 times size 8, from a base at -1, gives a surface at
// 3, and the ray starts at 9. Its position is a corner, not the centre, so -5 with size 10 covers
// -5 to 5. Keep the sum at 6 when adding a shape.
const ShapeCase kShapes[] = {
    {"Box", R"({"name": "Obstacle", "position": [0, 0, 6.5],
                "components": [{"type": "BoxCollider"}]})"},
    {"ScaledBox", R"({"name": "Obstacle", "position": [0, 0, 7], "scale": [1, 1, 2],
                      "components": [{"type": "BoxCollider"}]})"},
    {"OffsetBox", R"({"name": "Obstacle", "position": [0, 0, 5],
                      "components": [{"type": "BoxCollider", "center": [0, 0, 1.5]}]})"},
    {"Sphere", R"({"name": "Obstacle", "position": [0, 0, 7],
                   "components": [{"type": "SphereCollider", "radius": 1}]})"},
    {"CapsuleAcross", R"({"name": "Obstacle", "position": [0, 0, 6.5],
                          "components": [{"type": "CapsuleCollider", "radius": 0.5,
                                          "height": 3, "direction": 0}]})"},
    {"CapsuleEndOn", R"({"name": "Obstacle", "position": [0, 0, 7.5],
                         "components": [{"type": "CapsuleCollider", "radius": 0.5,
                                         "height": 3, "direction": 2}]})"},
    {"MeshBox", R"({"name": "Obstacle", "position": [0, 0, 6.5],
                    "components": [{"type": "MeshCollider", "mesh": "box"}]})"},
    {"MeshQuad", R"({"name": "Obstacle", "position": [0, 0, 6],
                     "components": [{"type": "MeshCollider", "mesh": "quad"}]})"},
    {"Terrain",
     R"({"name": "Obstacle", "position": [-5, -1, -5],
         "components": [{"type": "TerrainCollider", "size": [10, 8, 10], "resolution": 3,
                         "heights": [0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5]}]})",
     {1.5f, 9, 2.5f},
     {0, -1, 0}},
    {"Plane",
     R"({"name": "Obstacle", "position": [0, -2, 0],
                  "components": [{"type": "MeshCollider", "mesh": "plane"}]})",
     {0.3f, 4, -1},
     {0, -1, 0}},
};

std::string SceneWith(const std::string& object) {
  return R"({"objects": [)" + object + "]}";
}

// Runs the same checks on all collider shapes, so a shape whose distance, normal or length limit
// behaves differently stands out by name.
class RayAtObstacle : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // No test of this suite calls Step, so the casts must find the obstacle as soon as Open returns.
  void SetUp() override { w.Open(SceneWith(GetParam().obstacle)); }
  std::optional<RaycastHit> Cast(float length) {
    return w.physics().Raycast(GetParam().origin, GetParam().direction, length,
                               LayerMask::Everything());
  }
  PhysicsWorld w;
};

TEST_P(RayAtObstacle, ReportsTheDistanceOfAnObstacleSixtyPercentAlong) {
  auto hit = Cast(10);
  ASSERT_TRUE(hit);
  const Vec3 expected = GetParam().origin + GetParam().direction * 6;
  EXPECT_NEAR(hit->distance, 6.0f, 1e-4f);
  EXPECT_NEAR(Distance(hit->point, expected), 0.0f, 1e-4f);
  // The normal has to point back at the ray. Both vectors are of unit length, so exactly opposite
  // ones give a dot product of -1.
  EXPECT_NEAR(Dot(hit->normal, GetParam().direction), -1.0f, 1e-3f);
  // These scenes have no Body, so the hit object and the collider's own object are the same one.
  EXPECT_EQ(hit->object, &w.Object("Obstacle"));
  EXPECT_EQ(&hit->collider->object(), &w.Object("Obstacle"));
}

TEST_P(RayAtObstacle, AHitExactlyAtTheLengthIsAMissAndJustInsideIsAHit) {
  // The limit is exclusive: a surface at 6 is not hit by a ray of length 6. The 6.01 below leaves
  // a little room for rounding in the shape tests.
  EXPECT_FALSE(Cast(6.0f));
  EXPECT_FALSE(Cast(5.5f));
  auto hit = Cast(6.01f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 6.0f, 1e-4f);
}

TEST_P(RayAtObstacle, MissesWhenAimedAway) {
  // The origin lies outside the obstacle, so the reversed ray has nothing in its way; a hit here
  // would mean that surfaces behind the origin count.
  EXPECT_FALSE(
      w.physics().Raycast(GetParam().origin, -GetParam().direction, 10, LayerMask::Everything()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayAtObstacle, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Layer masks ---------------------------------------------------------------------------

struct MaskCase {
  int layer;
  LayerMask mask;
  bool hit;
};

// Checks that rays and sphere casts read the mask alike, up to the highest layer.
class RayLayerMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RayLayerMask, SeesOnlyLayersOfTheMask) {
  PhysicsWorld w;
  w.Open(SceneWith(R"({"name": "Obstacle", "layer": )" + std::to_string(GetParam().layer) +
                   R"(, "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})"));
  const bool ray = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 10, GetParam().mask).has_value();
  const bool sphere =
      w.physics().SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 10, GetParam().mask).has_value();
  EXPECT_EQ(ray, GetParam().hit);
  EXPECT_EQ(sphere, GetParam().hit);
}

// Layer 31 uses the top bit of the mask and is tried both ways: alone in the mask, and as the one
// bit missing from 0x7FFFFFFF, which has bits 0 to 30 set.
INSTANTIATE_TEST_SUITE_P(Masks, RayLayerMask,
                         ::testing::Values(MaskCase{0, LayerMask::Everything(), true},
                                           MaskCase{0, LayerMask::Nothing(), false},
                                           MaskCase{9, LayerMask::Of({9}), true},
                                           MaskCase{9, LayerMask::Of({0, 8}), false},
                                           MaskCase{31, LayerMask::Of({31}), true},
                                           MaskCase{31, LayerMask{0x7FFFFFFF}, false},
                                           MaskCase{4, LayerMask::Of({1, 4, 9}), true}));

TEST(RayLayerMaskTest, AMaskedOutColliderInFrontDoesNotHideTheOneBehind) {
  PhysicsWorld w;
  w.Open(R"({"objects": [
    {"name": "Near", "layer": 2, "position": [0, 0, 3], "components": [{"type": "BoxCollider"}]},
    {"name": "Far", "layer": 5, "position": [0, 0, 8], "components": [{"type": "BoxCollider"}]}]})");
  // The mask must be applied before the nearest hit is chosen. Picking the nearest first would
  // find "Near", reject it and report a miss. The face of "Far" is at 8 - 0.5 = 7.5.
  auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Of({5}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &w.Object("Far"));
  EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
  // The same ray with all layers shows that "Near" really does stand in the way.
  hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &w.Object("Near"));
}

// ---- The hit object ------------------------------------------------------------------------

const char* kBodyWithChildCollider = R"({"objects": [
  {"name": "Sub", "position": [0, 0, 10], "components": [{"type": "Body", "motion": "kinematic"}],
   "children": [
     {"name": "Hull", "position": [0, 0, -2], "components": [{"type": "BoxCollider"}]}]},
  {"name": "Rock", "position": [3, 0, 5], "children": [
     {"name": "Face", "components": [{"type": "BoxCollider"}]}]}]})";

TEST(RaycastHitObject, IsTheBodysObjectForAColliderBelowABody) {
  PhysicsWorld w;
  w.Open(kBodyWithChildCollider);
  auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  // The object is the one that carries the Body, while the collider still names the part that was
  // struck. The hull sits at 10 - 2 = 8, so its face is at 7.5.
  EXPECT_EQ(hit->object, &w.Object("Sub"));
  EXPECT_EQ(&hit->collider->object(), &w.Object("Hull"));
  EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
}

TEST(RaycastHitObject, IsTheCollidersOwnObjectWithoutABodyEvenBelowAParent) {
  PhysicsWorld w;
  w.Open(kBodyWithChildCollider);
  // This ray runs along x = 3, clear of the hull, and meets "Face" below "Rock". A parent without
  // a Body does not take over the hit.
  auto hit = w.physics().Raycast({3, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &w.Object("Face"));
}

TEST(RaycastHitObject, FollowsTheBodyWhenItIsSwitchedOff) {
  PhysicsWorld w;
  w.Open(kBodyWithChildCollider);
  // Only the Body goes off; the hull's collider stays on and is still hit, but now counts as its
  // own object. No step runs in between, so the query itself must notice.
  w.Object("Sub").GetComponent<Body>()->setEnabled(false);
  auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &w.Object("Hull"));
}

// ---- What a ray does not see -----------------------------------------------------------------

const char* kTwoBoxes = R"({"objects": [
  {"name": "Around", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
  {"name": "Ahead", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}]})";

TEST(RaycastSkips, ColliderTheRayStartsInside) {
  PhysicsWorld w;
  w.Open(kTwoBoxes);
  auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  // "Around" spans -1 to 1 and contains the origin. It is skipped altogether, so its far face at z
  // = 1 is not reported either, and the hit is the face of "Ahead" at 5 - 0.5.
  EXPECT_EQ(hit->object, &w.Object("Ahead"));
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST(RaycastSkips, ColliderThatIsSwitchedOffOrOnAnInactiveObjectUntilItIsBack) {
  PhysicsWorld w;
  w.Open(kTwoBoxes);
  auto cast = [&] {
    // Starting at z = 2 puts the ray past "Around", so "Ahead" alone decides between hit and miss.
    return w.physics().Raycast({0, 0, 2}, {0, 0, 1}, 20, LayerMask::Everything());
  };
  auto& box = w.Get<BoxCollider>("Ahead");
  // No step runs between these changes and the casts. Switching the component and switching the
  // object must both show in the very next query, in both directions.
  box.setEnabled(false);
  EXPECT_FALSE(cast());
  box.setEnabled(true);
  EXPECT_TRUE(cast());
  w.Object("Ahead").SetActive(false);
  EXPECT_FALSE(cast());
  w.Object("Ahead").SetActive(true);
  EXPECT_TRUE(cast());
}

TEST(RaycastSkips, ZeroDirectionsAndLengths) {
  PhysicsWorld w;
  w.Open(kTwoBoxes);
  // A zero direction cannot be normalized, and a length of zero or less leaves nothing to search.
  // All three are plain misses, although "Ahead" is in front of the start.
  EXPECT_FALSE(w.physics().Raycast({0, 0, 2}, {0, 0, 0}, 20, LayerMask::Everything()));
  EXPECT_FALSE(w.physics().Raycast({0, 0, 2}, {0, 0, 1}, 0, LayerMask::Everything()));
  EXPECT_FALSE(w.physics().Raycast({0, 0, 2}, {0, 0, 1}, -3, LayerMask::Everything()));
}

TEST(RaycastDirection, NeedNotBeOfUnitLength) {
  PhysicsWorld w;
  w.Open(kTwoBoxes);
  // The direction gives only the heading; length and distance stay in world units. From z = 2 to
  // the face at 4.5 is 2.5, not 2.5 divided by 40.
  auto hit = w.physics().Raycast({0, 0, 2}, {0, 0, 40}, 10, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
}

// ---- Trigger volumes in queries ------------------------------------------------------------

const char* kTriggerAhead = R"({"objects": [
  {"name": "Echo", "position": [0, 0, 4],
   "components": [{"type": "BoxCollider", "isTrigger": true}]}]})";

TEST(RaycastTriggers, AreHitByDefaultAndWhenAskedButNotWhenIgnored) {
  PhysicsWorld w;
  w.Open(kTriggerAhead);
  auto& p = w.physics();
  const LayerMask all = LayerMask::Everything();
  // Without the last argument the project setting decides, and by default it lets queries hit
  // triggers.
  EXPECT_TRUE(p.Raycast({0, 0, 0}, {0, 0, 1}, 10, all));
  EXPECT_TRUE(p.Raycast({0, 0, 0}, {0, 0, 1}, 10, all, QueryTriggers::Hit));
  EXPECT_FALSE(p.Raycast({0, 0, 0}, {0, 0, 1}, 10, all, QueryTriggers::Ignore));
  EXPECT_FALSE(p.SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 10, all, QueryTriggers::Ignore));
}

TEST(RaycastTriggers, FollowTheProjectSettingWhenItSaysNo) {
  PhysicsSettings settings;
  settings.queriesHitTriggers = false;
  PhysicsWorld w(test::PhysicsWith(settings));
  w.Open(kTriggerAhead);
  const LayerMask all = LayerMask::Everything();
  EXPECT_FALSE(w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 10, all));
  // An explicit Hit wins over a project setting that says no.
  EXPECT_TRUE(w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 10, all, QueryTriggers::Hit));
}

// ---- Sphere casts --------------------------------------------------------------------------

TEST(SphereCast, ReportsHowFarTheCentreTravelledAndWhereItTouched) {
  PhysicsWorld w;
  w.Open(kTwoBoxes);
  auto hit = w.physics().SphereCast({0, 0, 2}, 0.25f, {0, 0, 1}, 10, LayerMask::Everything());
  ASSERT_TRUE(hit);
  // The centre stops one radius short of the face: 4.5 - 0.25 - 2 = 2.25. The point is on the
  // struck surface, at 4.5, not at the sphere's centre.
  EXPECT_NEAR(hit->distance, 2.25f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  EXPECT_EQ(hit->object, &w.Object("Ahead"));
}

TEST(SphereCast, TouchesWhatARayAlongsideWouldMiss) {
  PhysicsWorld w;
  w.Open(kTwoBoxes);
  const LayerMask all = LayerMask::Everything();
  // The box ends at x = 0.5, so a ray at 0.7 passes 0.2 beside it, while a sphere of radius 0.3
  // reaches over that gap.
  EXPECT_FALSE(w.physics().Raycast({0.7f, 0, 2}, {0, 0, 1}, 10, all));
  EXPECT_TRUE(w.physics().SphereCast({0.7f, 0, 2}, 0.3f, {0, 0, 1}, 10, all));
}

TEST(SphereCast, SkipsWhatItOverlapsAtTheStartAndHonoursTheLength) {
  PhysicsWorld w;
  w.Open(kTwoBoxes);
  const LayerMask all = LayerMask::Everything();
  // Starting at the edge of "Around", overlapping it: only "Ahead" counts.
  auto hit = w.physics().SphereCast({0, 0, 0.9f}, 0.25f, {0, 0, 1}, 10, all);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &w.Object("Ahead"));
  // The centre would touch after exactly 2.25, so this length is a miss: the limit is exclusive,
  // as it is for rays.
  EXPECT_FALSE(w.physics().SphereCast({0, 0, 2}, 0.25f, {0, 0, 1}, 2.25f, all));
}

// ---- A wide sea floor ------------------------------------------------------------------------
// 65 x 65 heights over 128 x 128 units (2 units a cell, many chunks of height bounds): flat at
// the bottom but for one block of cells raised to the top far along +z. Rays that cross many
// cells above the flat part must still find the block, and a ray that dips finds the floor.

std::string WideFloor() {
  constexpr int n = 65;
  std::string heights;
  // Samples are written row by row, with x running fastest; swapping the loops would swap the
  // block's x and z ranges.
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // 65 samples bound 64 cells of 2 units, and the floor stands at the origin, so sample 50
      // lies at z = 100 and samples 30 to 34 at x = 60 to 68.
      const bool block = z >= 50 && z <= 54 && x >= 30 && x <= 34;
      heights += (heights.empty() ? "" : ", ") + std::string(block ? "1" : "0");
    }
  return SceneWith(R"({"name": "Floor", "components": [{"type": "TerrainCollider",
      "size": [128, 10, 128], "resolution": 65, "heights": [)" +
                   heights + "]}]}");
}

// One ray over the wide floor and the distance it should report.
struct FloorRay {
  const char* what;
  Vec3 origin, direction;
  float length;
  std::optional<float> distance;  // empty: a miss
};

TEST(RaycastWideFloor, FindsWhatRisesFarAlongAndPassesOverWhatIsLow) {
  PhysicsWorld w;
  w.Open(WideFloor());
  // The block's near face rises at z = 100 (cell 50) on x 60 to 68, to height 10; the floor
  // slopes up to it over the cell before, z 98 to 100.
  const FloorRay rays[] = {
      {"level, into the block", {64, 5, 2}, {0, 0, 1}, 120, 97.0f},
      {"level, beside the block", {20, 5, 2}, {0, 0, 1}, 120, std::nullopt},
      {"level, short of the block", {64, 5, 2}, {0, 0, 1}, 90, std::nullopt},
      {"down onto the flat floor",
       {10, 5, 10},
       Normalized(Vec3{1, -1, 1}),
       40,
       5 * std::sqrt(3.0f)},
  };
  // The level rays fly at height 5. The slope climbs from 0 at z = 98 to 10 at z = 100, so they
  // would meet it at 99, which is 97 from the start at z = 2. A length of 90 ends at z = 92,
  // before the slope. The slanted ray falls 1 unit for each sqrt(3) travelled, so it lands from
  // height 5 after 5 * sqrt(3), about 8.66.
  for (const FloorRay& r : rays) {
    SCOPED_TRACE(r.what);
    const auto hit = w.physics().Raycast(r.origin, r.direction, r.length, LayerMask::Everything());
    // Stops the test on a mismatch, so the expected distance below is never read when it is empty.
    ASSERT_EQ(hit.has_value(), r.distance.has_value());
    if (hit) {
      EXPECT_NEAR(hit->distance, *r.distance, 1e-3f);
    }
  }
}

// ---- Freshness -----------------------------------------------------------------------------

TEST(RaycastFreshness, SeesAKinematicBodyWhereGameCodeJustPutIt) {
  PhysicsWorld w;
  w.Open(kBodyWithChildCollider);
  w.Step();
  // Moved after the step and cast without another one, so the query must fetch the kinematic
  // body's new pose itself. The child hull follows to 20 - 2 = 18, with its face at 17.5.
  w.Object("Sub").transform().setPosition({0, 0, 20});
  auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 30, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 17.5f, 1e-4f);
}

TEST(RaycastFreshness, SeesAStaticColliderMovedByGameCodeAfterTheNextStep) {
  PhysicsWorld w;
  w.Open(kTwoBoxes);
  w.Object("Ahead").transform().setPosition({0, 0, 9});
  // "Ahead" has no Body, and the new place is promised only once a step has run. The expected
  // distance is 9 - 0.5 - 2 = 6.5.
  w.Step();
  auto hit = w.physics().Raycast({0, 0, 2}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 6.5f, 1e-4f);
}

}  // namespace
}  // namespace hadal
