// Physics components in scene files: their fields, layer masks in both forms, and data that
// cannot make a shape.
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Terrain.h"
#include "support/CaseName.h"
#include "support/PhysicsTestKit.h"

namespace hadal {
namespace {

using test::PhysicsWorld;

// A component with a layer mask, as the sensors and the interaction ray have.
class MaskHolder : public Component {
  // The macro ties the class to the component system, and Declare below lists the fields that
  // scene data may set. Both are needed before a scene can hold a "MaskHolder" entry with a
  // "Layers" value.
  HADAL_COMPONENT(MaskHolder)
 public:
  // Read through the field type of LayerMask, which accepts an array of layer numbers or one
  // integer bitmask.
  LayerMask Layers;
  static void Declare(Declaration<MaskHolder>& d) { d.field("Layers", &MaskHolder::Layers); }
};
// Makes the type known by name, so that the JSON in the tests below can ask for it as "type":
// "MaskHolder".
HADAL_REGISTER_COMPONENT(MaskHolder);

// Wraps one component in a scene with a single object named "Thing". The text is spliced in as it
// stands, so it must be a complete JSON object, braces included.
std::string WithComponent(const std::string& component) {
  return R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}";
}

TEST(PhysicsSceneFile, DeclaresCollidersBodiesAndMoversWithTheirFields) {
  PhysicsWorld w;
  // The values are chosen to be told apart once read: a box of three different sizes shows up
  // swapped axes, and the trigger and enabled flags are set differently from each other.
  w.Open(R"({"objects": [
    {"name": "Sub", "layer": 3, "components": [
      {"type": "Body", "motion": "kinematic", "mass": 4, "useGravity": false},
      {"type": "BoxCollider", "size": [2, 1, 3], "center": [0, 0.5, 0], "isTrigger": true,
       "enabled": false},
      {"type": "CapsuleCollider", "radius": 0.25, "height": 1.5, "direction": 2}]},
    {"name": "Player", "components": [
      {"type": "CharacterMover", "radius": 0.3, "height": 1.8, "skinWidth": 0.02,
       "stepOffset": 0.2, "slopeLimit": 30, "center": [0, 0.9, 0]}]}]})");
  const auto& body = w.Get<Body>("Sub");
  EXPECT_EQ(body.motion, BodyMotion::Kinematic);
  EXPECT_FLOAT_EQ(body.mass, 4);
  EXPECT_FALSE(body.useGravity);
  const auto& box = w.Get<BoxCollider>("Sub");
  EXPECT_EQ(box.size, (Vec3{2, 1, 3}));
  EXPECT_EQ(box.center, (Vec3{0, 0.5f, 0}));
  EXPECT_TRUE(box.isTrigger);
  // "enabled" sits among the collider's own fields in the JSON but is read back through the
  // component's enabled() accessor.
  EXPECT_FALSE(box.enabled());
  EXPECT_EQ(w.Get<CapsuleCollider>("Sub").direction, 2);
  const auto& m = w.Get<CharacterMover>("Player");
  EXPECT_FLOAT_EQ(m.radius, 0.3f);
  EXPECT_FLOAT_EQ(m.slopeLimit, 30);
  EXPECT_EQ(m.center, (Vec3{0, 0.9f, 0}));
}

// Pairs the JSON text of a mask with the bits it must give. Layer n is bit n, so [0, 9] is 1 + 512
// = 513 = 0x201.
struct MaskCase {
  const char* value;
  std::uint32_t bits;
};

class LayerMaskInSceneFile : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LayerMaskInSceneFile, ReadsArraysAndBitmasksAndWritesAnArray) {
  PhysicsWorld w;
  w.Open(
      WithComponent(std::string(R"({"type": "MaskHolder", "Layers": )") + GetParam().value + "}"));
  const auto& holder = w.Get<MaskHolder>("Thing");
  EXPECT_EQ(holder.Layers.bits, GetParam().bits);
  // Written back as the layer numbers, it reads as the same mask.
  const Value written = TypeOf<LayerMask>().get(&holder.Layers);
  // Starts as a separate mask and is filled only from the written value, so equality shows that
  // nothing is lost on the way out and back.
  LayerMask again;
  FieldContext ctx;
  TypeOf<LayerMask>().set(&again, written, ctx);
  EXPECT_EQ(again, holder.Layers);
}

// Layer 31 is the top bit, where a signed shift or conversion would go wrong. The numbers -1 and
// 4294967295 (2^32 - 1) must both come out as all 32 bits set.
INSTANTIATE_TEST_SUITE_P(Forms, LayerMaskInSceneFile,
                         ::testing::Values(MaskCase{"[]", 0}, MaskCase{"[0, 9]", 0x201},
                                           MaskCase{"[31]", 0x80000000u}, MaskCase{"513", 0x201},
                                           MaskCase{"-1", 0xFFFFFFFFu},
                                           MaskCase{"4294967295", 0xFFFFFFFFu}));

struct BadField {
  const char* component;
  const char* says;
};

class BadPhysicsFields : public ::testing::TestWithParam<BadField> {};

// Loads a good scene first, then a broken one over it. The active scene must still be the first,
// which shows that a bad field stops the load before the old scene is given up.
TEST_P(BadPhysicsFields, AreLoadErrorsThatNameTheFieldAndKeepTheOldScene) {
  PhysicsWorld w;
  w.Open(WithComponent(R"({"type": "BoxCollider"})"));
  // Takes out what the good load may have logged, so that lines[0] below comes from the broken
  // one.
  w.engine().Logged();
  w.engine().Open("Broken", WithComponent(GetParam().component));
  EXPECT_EQ(w.world().activeSceneName(), "PhysicsTest");
  const auto lines = w.engine().Logged();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
}

// Layers end at 31, so 40 is refused by number, and 8589934592 is 2^33, too wide for the mask. The
// "says" text is the part of the log line that must appear, and it names the test case too.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadPhysicsFields,
    ::testing::Values(BadField{R"({"type": "MaskHolder", "Layers": [0, 40]})", "layer 40"},
                      BadField{R"({"type": "MaskHolder", "Layers": "Everything"})", "layer mask"},
                      BadField{R"({"type": "MaskHolder", "Layers": [1.5]})", "Layers"},
                      BadField{R"({"type": "MaskHolder", "Layers": 8589934592})", "32 bits"},
                      BadField{R"({"type": "Body", "motion": "floating"})", "\"kinematic\""},
                      BadField{R"({"type": "BoxCollider", "size": [1, 2]})", "size"},
                      BadField{R"({"type": "CharacterMover", "isGrounded": true})", "read-only"},
                      BadField{R"({"type": "Collider"})", "cannot be placed"}),
    test::NamedBy<&BadField::says>());

// ---- Data that makes no shape ----------------------------------------------------------------

struct BrokenShape {
  const char* component;
  const char* says;
};

class BrokenShapes : public ::testing::TestWithParam<BrokenShape> {};

// The bad object stands at z = 3 and the good one at z = 8 on the same ray. A bad shape that still
// took part could be hit first, so reaching "Good" shows it was left out without disturbing the
// rest.
TEST_P(BrokenShapes, AreLoggedOnceAndTakeNoPartWhileTheRestWorks) {
  PhysicsWorld w;
  w.Open(R"({"objects": [
    {"name": "Bad", "position": [0, 0, 3], "components": [)" +
         std::string(GetParam().component) + R"(]},
    {"name": "Good", "position": [0, 0, 8], "components": [{"type": "BoxCollider"}]}]})");
  // Empties the log after loading, so the count below covers only the ray and the steps.
  w.engine().Logged();
  auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &w.Object("Good"));
  // Several steps, because a shape that is tried again each step could repeat its complaint;
  // exactly one line may remain.
  w.Step(3);
  const auto lines = w.engine().Logged();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"Bad\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
}

// Two vertices allow only indices 0 and 1, so index 2 fails. A terrain of resolution 3 needs 3 x 3
// = 9 heights and gets two, and resolution 1 has no cell between its samples.
INSTANTIATE_TEST_SUITE_P(
    Data, BrokenShapes,
    ::testing::Values(
        BrokenShape{R"({"type": "MeshCollider", "mesh": "teapot"})", "unknown mesh \"teapot\""},
        BrokenShape{R"({"type": "MeshCollider", "mesh": "", "vertices": [[0, 0, 0], [1, 0, 0]],
                        "triangles": [0, 1, 2]})",
                    "index 2 is not a vertex"},
        BrokenShape{R"({"type": "MeshCollider", "mesh": "", "triangles": [0, 1]})",
                    "three vertex indices"},
        BrokenShape{R"({"type": "TerrainCollider", "resolution": 3, "heights": [0, 1]})",
                    "needs 9"},
        BrokenShape{R"({"type": "TerrainCollider", "resolution": 1})", "resolution of 2"},
        BrokenShape{R"({"type": "CapsuleCollider", "direction": 3})", "direction"}),
    test::NamedBy<&BrokenShape::says>());

// A shape that failed must not be written off for good: new data followed by a step brings it into
// the scene.
TEST(BrokenShapes, ComeBackOnceTheDataIsMended) {
  PhysicsWorld w;
  w.Open(WithComponent(R"({"type": "MeshCollider", "mesh": "teapot"})"));
  w.Object("Thing").transform().setPosition({0, 0, 3});
  w.Step();
  EXPECT_FALSE(w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything()));
  // The generated box reaches half a unit from its centre, so with the object at z = 3 the ray
  // meets it at 3 - 0.5 = 2.5.
  w.Get<MeshCollider>("Thing").SetGeneratedMesh("box");
  w.Step();
  auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
}

// ---- Shapes that change ----------------------------------------------------------------------

TEST(ChangingShapes, FieldsAndScaleWrittenByGameCodeReachTheNextStep) {
  // Each change is written straight to the component or transform, and the step after it carries
  // it into the physics scene. The changes add up, so every distance depends on the ones before.
  PhysicsWorld w;
  w.Open(R"({"objects": [{"name": "Thing", "position": [0, 0, 5],
                          "components": [{"type": "BoxCollider"}]}]})");
  auto cast = [&] {
    return w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  };
  EXPECT_NEAR(cast()->distance, 4.5f, 1e-4f);
  // Half of 3 is 1.5, so the near face moves from 4.5 to 5 - 1.5 = 3.5.
  w.Get<BoxCollider>("Thing").size = {1, 1, 3};
  w.Step();
  EXPECT_NEAR(cast()->distance, 3.5f, 1e-4f);
  // The scale doubles the depth to 6, which puts the near face at 5 - 3 = 2.
  w.Object("Thing").transform().setLocalScale({1, 1, 2});
  w.Step();
  EXPECT_NEAR(cast()->distance, 2.0f, 1e-4f);
  // The centre is scaled as well: 1 x 2 moves the box to z = 7, and its near face to 7 - 3 = 4.
  w.Get<BoxCollider>("Thing").center = {0, 0, 1};
  w.Step();
  EXPECT_NEAR(cast()->distance, 4.0f, 1e-4f);
}

TEST(ChangingShapes, AMeshCanBeGivenInCode) {
  // The order {0, 2, 1} turns the triangle's face towards -z, and the object at z = 5 puts it at z
  // = 7. The second ray starts at z = 20 and is long enough to reach it, so its miss comes from
  // the facing and not from the range.
  PhysicsWorld w;
  w.Open(R"({"objects": [{"name": "Thing", "position": [0, 0, 5],
                          "components": [{"type": "MeshCollider", "mesh": "quad"}]}]})");
  // One triangle facing -z at z = 2 in the object's frame.
  w.Get<MeshCollider>("Thing").SetMesh({{-1, -1, 2}, {1, -1, 2}, {0, 1, 2}}, {0, 2, 1});
  w.Step();
  auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);
  // From behind, the front-facing triangle lets the ray through.
  EXPECT_FALSE(w.physics().Raycast({0, 0, 20}, {0, 0, -1}, 20, LayerMask::Everything()));
}

// ---- The heightfield -------------------------------------------------------------------------

TEST(TerrainCollider, SampleHeightMatchesWhereRaysMeetTheField) {
  PhysicsWorld w;
  w.Open(R"({"objects": [{"name": "Floor", "position": [-40, -3, 10],
                          "components": [{"type": "TerrainCollider", "size": [64, 12, 48],
                                          "resolution": 17}]}]})");
  // A fixed seed repeats the same field and sample points on every run with the same standard
  // library.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<float> heights(17 * 17);
  // Heights are fractions of the 12 unit size, so the ground lies between y = -3 and 9. Four
  // random corners rarely share a plane, so SampleHeight must split each cell along the same
  // diagonal as the collision shape to agree with the rays.
  for (float& h : heights) h = unit(rng);
  auto& terrain = w.Get<TerrainCollider>("Floor");
  terrain.SetHeights(17, heights);
  w.Step();
  for (int i = 0; i < 200; ++i) {
    // Covers the whole field, x from -40 to 24 and z from 10 to 58. Starting at y = 20, a ray of
    // 40 passes below the lowest ground.
    const Vec3 at{-40 + 64 * unit(rng), 20, 10 + 48 * unit(rng)};
    auto hit = w.physics().Raycast(at, {0, -1, 0}, 40, LayerMask::Everything());
    ASSERT_TRUE(hit) << at.x << " " << at.z;
    EXPECT_NEAR(hit->point.y, terrain.SampleHeight(at), 2e-3f) << at.x << " " << at.z;
  }
}

TEST(TerrainCollider, SampleHeightReadsCornersAndClampsAtTheEdge) {
  PhysicsWorld w;
  w.Open(R"({"objects": [{"name": "Floor", "position": [0, 1, 0],
                          "components": [{"type": "TerrainCollider", "size": [10, 4, 10],
                                          "resolution": 2, "heights": [0, 0.5, 1, 0.25]}]}]})");
  // Heights run along x first, then z. Each result is the object's y plus the fraction times 4:
  // the second sample gives 1 + 0.5 x 4 = 3 at x = 10, and the third gives 1 + 4 = 5 at z = 10.
  const auto& t = w.Get<TerrainCollider>("Floor");
  EXPECT_FLOAT_EQ(t.SampleHeight({0, 0, 0}), 1);
  EXPECT_FLOAT_EQ(t.SampleHeight({10, 0, 0}), 3);
  EXPECT_FLOAT_EQ(t.SampleHeight({0, 0, 10}), 5);
  EXPECT_FLOAT_EQ(t.SampleHeight({10, 0, 10}), 2);
  EXPECT_FLOAT_EQ(t.SampleHeight({-50, 0, -50}), 1);
  // From code, a wrong count throws at the call, whereas the same mistake in scene data is logged.
  EXPECT_THROW(w.Get<TerrainCollider>("Floor").SetHeights(3, {1, 2}), std::invalid_argument);
}

TEST(TerrainCollider, WithoutHeightsOfItsOwnFollowsTheTerrainOnItsObject) {
  PhysicsWorld w;
  // The collider states no size, resolution or heights, so all of them must come from the Terrain
  // beside it.
  w.Open(R"({"objects": [{"name": "SeaFloor", "position": [-100, -60, -100], "components": [
    {"type": "Terrain", "size": [200, 30, 200], "resolution": 33, "seed": 7},
    {"type": "TerrainCollider"}]}]})");
  const auto& floor = w.Get<Terrain>("SeaFloor");
  const auto& collider = w.Get<TerrainCollider>("SeaFloor");
  // At the grid's inner points every way of reading the ground agrees.
  for (int i = 2; i < 32; i += 4)
    for (int j = 3; j < 32; j += 5) {
      // A resolution of 33 makes 32 cells of 200 / 32 = 6.25 units, so i = 2 gives x = -87.5,
      // exactly on a sample. Between samples, different ways of interpolating could differ.
      const Vec3 at{-100 + 200.0f * i / 32, 0, -100 + 200.0f * j / 32};
      const float expected = floor.SampleHeight(at);
      EXPECT_NEAR(collider.SampleHeight(at), expected, 1e-3f);
      auto hit =
          w.physics().Raycast(at + Vec3{0, 100, 0}, {0, -1, 0}, 200, LayerMask::Everything());
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit->point.y, expected, 2e-3f);
    }
}

// ---- No physics service ----------------------------------------------------------------------

TEST(NoPhysicsService, CollidersAndBodiesLoadAndComeAndGoQuietly) {
  // Runs the engine without a physics service, so every path that would add, move or remove a
  // shape has to cope with there being none.
  PhysicsWorld w(test::NoPhysics());
  w.engine().Logged();
  w.Open(R"({"objects": [{"name": "Sub", "components": [
    {"type": "Body", "motion": "kinematic"}, {"type": "BoxCollider"}, {"type": "ReportRecorder"}]}]})");
  w.Step(2);
  // Switching off and on, then destroying, takes the components through leaving and re-entering
  // the world. The last step runs the world once more before the log is read.
  w.Object("Sub").SetActive(false);
  w.Object("Sub").SetActive(true);
  w.world().Destroy(w.Object("Sub"));
  w.Step();
  EXPECT_TRUE(w.engine().Logged().empty());
}

}  // namespace
}  // namespace hadal
