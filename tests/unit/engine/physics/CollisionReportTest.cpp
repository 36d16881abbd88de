// Solid contacts: a kinematic body striking static colliders (the hull strike), what both
// sides hear, and dynamic bodies falling under gravity.
#include <gtest/gtest.h>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "support/PhysicsTestKit.h"

namespace hadal {
namespace {

using test::PhysicsWorld;
using test::ReportRecorder;

// The submarine's hull half a unit from a rock on the deadly layer and from a wreck on layer 4.
const char* kSubBetweenRocks = R"({"objects": [
  {"name": "Sub", "position": [0, 0, 0], "layer": 8,
   "components": [{"type": "Body", "motion": "kinematic"}, {"type": "ReportRecorder"}],
   "children": [{"name": "Hull", "components": [{"type": "BoxCollider"}]}]},
  {"name": "Rock", "layer": 9, "position": [2, 0, 0],
   "components": [{"type": "BoxCollider"}, {"type": "ReportRecorder"}]},
  {"name": "Wreck", "layer": 4, "position": [-2, 0, 0],
   "components": [{"type": "SphereCollider"}, {"type": "ReportRecorder"}]}]})";

// The Body sits on Sub and its box on the child Hull, so these tests can tell the body's object
// from the collider's. Hull reaches 0.5 to either side of the sub, and Rock begins at x = 1.5, so
// they overlap once the sub is past x = 1; Wreck mirrors this on the left.
class HullStrike : public ::testing::Test {
 protected:
  void SetUp() override { w.Open(kSubBetweenRocks); }
  // Only places the transform; the contact is found and reported by the next Step.
  void MoveSub(float x) { w.Object("Sub").transform().setPosition({x, 0, 0}); }
  ReportRecorder& Of(const char* name) { return w.Get<ReportRecorder>(name); }
  PhysicsWorld w;
};

TEST_F(HullStrike, AKinematicBodyTouchingAStaticColliderReportsOnceWithItsLayer) {
  w.Step(2);
  // The sub starts clear of both obstacles, so any report here would be a false one.
  EXPECT_TRUE(Of("Sub").reports.empty());
  MoveSub(1.1f);
  w.Step();
  // The hull's face is at 1.1 + 0.5 = 1.6, which is 0.1 inside the rock.
  ASSERT_EQ(Of("Sub").reports, (std::vector<std::string>{"collision Rock layer 9"}));
  const Collision& hit = Of("Sub").collisions.front();
  EXPECT_EQ(hit.object, &w.Object("Rock"));
  // Rock has no Body, so the struck object and the collider's object are the same. Compare the
  // static side's view in the next test.
  EXPECT_EQ(&hit.collider->object(), &w.Object("Rock"));
  EXPECT_LT(hit.normal.x, -0.9f);  // facing the sub, away from the rock
  w.Step(3);
  EXPECT_EQ(Of("Sub").reports.size(), 1u);  // touching on: no new strike
}

TEST_F(HullStrike, TheStaticSideHearsItTooNamingTheBodysObjectAndItsLayer) {
  MoveSub(1.1f);
  w.Step();
  ASSERT_EQ(Of("Rock").collisions.size(), 1u);
  const Collision& hit = Of("Rock").collisions.front();
  EXPECT_EQ(hit.object, &w.Object("Sub"));
  // Object and collider differ here: the object is the one with the Body, the collider is the
  // child's. The layer comes from the collider's object, so it is 0 although Sub is on layer 8.
  EXPECT_EQ(&hit.collider->object(), &w.Object("Hull"));
  EXPECT_EQ(hit.layer, 0);  // the hull's own object sits on layer 0
  // The sign is the reverse of what the sub hears, because the normal points towards whichever
  // side receives the report.
  EXPECT_GT(hit.normal.x, 0.9f);
}

TEST_F(HullStrike, StrikingAgainAfterBackingOffIsANewStrike) {
  MoveSub(1.1f);
  w.Step();
  MoveSub(0);
  // This step has to see the two apart. Without it the second move would only carry on the first
  // contact and no new strike would be counted.
  w.Step();
  MoveSub(1.05f);
  w.Step();
  EXPECT_EQ(Of("Sub").Count("collision Rock layer 9"), 2);
}

TEST_F(HullStrike, EachObstacleReportsItsOwnLayer) {
  MoveSub(-1.1f);
  w.Step();
  EXPECT_EQ(Of("Sub").reports, (std::vector<std::string>{"collision Wreck layer 4"}));
  EXPECT_TRUE(Of("Rock").reports.empty());
}

TEST_F(HullStrike, ASwitchedOffObstacleIsNotStruck) {
  w.Get<BoxCollider>("Rock").setEnabled(false);
  // At 1.5 the hull would be 0.5 deep in the rock, so only the disabled collider can explain the
  // silence.
  MoveSub(1.5f);
  w.Step(2);
  EXPECT_TRUE(Of("Sub").reports.empty());
}

// Every kind of static shape the sub may run into, on the deadly layer below a turned parent:
// each begins at x = 1.5 (the terrain is level at the sub's height from there on), and the
// sub, a sphere of radius 0.5, starts clear of it at the origin.
struct ObstacleCase {
  const char* name;
  // The JSON of one collider component, pasted into the Shape object's component list.
  const char* obstacle;
};

// The first four are centred on x = 2 and reach 0.5 to the left. The terrain spreads from its
// corner: heights of 0.5 x 2 make 1, and the centre's y of -1 brings its surface to y = 0, over x
// from 1.5 to 11.5 and z from -5 to 5.
const ObstacleCase kObstacles[] = {
    {"Box", R"({"type": "BoxCollider", "center": [2, 0, 0]})"},
    {"Sphere", R"({"type": "SphereCollider", "center": [2, 0, 0]})"},
    {"Capsule", R"({"type": "CapsuleCollider", "center": [2, 0, 0]})"},
    {"Mesh", R"({"type": "MeshCollider", "mesh": "box", "center": [2, 0, 0]})"},
    {"Terrain", R"({"type": "TerrainCollider", "size": [10, 2, 10], "resolution": 2,
                   "heights": [0.5, 0.5, 0.5, 0.5], "center": [1.5, -1, -5]})"},
};

class StrikeObstacle : public ::testing::TestWithParam<ObstacleCase> {};

// The parent's turn of 90 degrees and the child's of -90 cancel out, so the shape stands upright
// only if both rotations are applied. One that missed the parent's turn would lie in the wrong
// place.
TEST_P(StrikeObstacle, IsReportedOnceWithTheDeadlyLayer) {
  PhysicsWorld w;
  w.Open(R"({"objects": [
    {"name": "Sub", "components": [{"type": "Body", "motion": "kinematic"},
                                   {"type": "SphereCollider"}, {"type": "ReportRecorder"}]},
    {"name": "Obstacle", "layer": 9, "rotation": [0, 0, 90], "children": [
      {"name": "Shape", "layer": 9, "rotation": [0, 0, -90],
       "components": [)" +
         std::string(GetParam().obstacle) + R"(]}]}]})");
  w.Step(2);
  EXPECT_TRUE(w.Get<ReportRecorder>("Sub").reports.empty());
  w.Object("Sub").transform().setPosition({1.1f, 0, 0});
  // The sphere reaches x = 1.6 and stays there for three steps, which must still give a single
  // report.
  w.Step(3);
  EXPECT_EQ(w.Get<ReportRecorder>("Sub").reports,
            (std::vector<std::string>{"collision Shape layer 9"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StrikeObstacle, ::testing::ValuesIn(kObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

// The boxes overlap by half their width, but neither object has a Body, and a contact needs one on
// at least one side.
TEST(StaticContacts, TwoStaticCollidersThatOverlapReportNothing) {
  PhysicsWorld w;
  w.Open(R"({"objects": [
    {"name": "A", "components": [{"type": "BoxCollider"}, {"type": "ReportRecorder"}]},
    {"name": "B", "position": [0.5, 0, 0], "components": [{"type": "BoxCollider"}]}]})");
  w.Step(3);
  EXPECT_TRUE(w.Get<ReportRecorder>("A").reports.empty());
}

// ---- Dynamic bodies ------------------------------------------------------------------------

const char* kBallOverFloor = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "ReportRecorder"}]},
  {"name": "Ball", "position": [0, 2, 0],
   "components": [{"type": "Body", "mass": 2}, {"type": "SphereCollider", "radius": 0.5},
                  {"type": "ReportRecorder"}]}]})";

TEST(DynamicBody, FallsUnderGravityAndComesToRestOnTheFloorWithOneCollision) {
  PhysicsWorld w;
  w.Open(kBallOverFloor);
  w.Step();
  // A single step must already give the ball speed and move it, so a body that waits a step before
  // falling is caught here.
  const float y1 = w.Object("Ball").transform().position().y;
  EXPECT_LT(y1, 2.0f);
  EXPECT_LT(w.Get<Body>("Ball").velocity.y, 0.0f);
  w.Step(150);
  // The floor's top is at -0.5 + 0.5 = 0, so the ball's centre rests one radius above it.
  EXPECT_NEAR(w.Object("Ball").transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(w.Get<Body>("Ball").velocity.y, 0.0f, 0.1f);
  // At least one and not exactly one, since a small bounce would end the contact and strike again.
  EXPECT_GE(w.Get<ReportRecorder>("Ball").Count("collision Floor layer 0"), 1);
  EXPECT_GE(w.Get<ReportRecorder>("Floor").Count("collision Ball layer 0"), 1);
}

TEST(DynamicBody, TakesTheVelocityGameCodeGivesItAndIgnoresGravityWhenAsked) {
  PhysicsWorld w;
  w.Open(kBallOverFloor);
  auto& body = w.Get<Body>("Ball");
  // With gravity off, the given velocity is all that moves the ball: 1 unit a second for 50 steps
  // of 0.02 s carries x to 1 and leaves y at 2.
  body.useGravity = false;
  body.velocity = {1, 0, 0};
  w.Step(50);  // one second
  const Vec3 p = w.Object("Ball").transform().position();
  EXPECT_NEAR(p.x, 1.0f, 0.02f);
  EXPECT_NEAR(p.y, 2.0f, 1e-3f);
}

TEST(DynamicBody, StaysWhereGameCodePutsIt) {
  PhysicsWorld w;
  w.Open(kBallOverFloor);
  w.Get<Body>("Ball").useGravity = false;
  w.Step();
  // The simulation has its own idea of where the ball is after the first step. A position written
  // between steps must replace it, or the next step would pull the ball back to (0, 2, 0).
  w.Object("Ball").transform().setPosition({3, 4, 5});
  w.Step();
  const Vec3 p = w.Object("Ball").transform().position();
  EXPECT_NEAR(Distance(p, {3, 4, 5}), 0.0f, 1e-3f);
}

TEST(DynamicBody, IsHitThroughItsPartsAndNamesThePartItWasHitOn) {
  PhysicsWorld w;
  w.Open(R"({"objects": [
    {"name": "Crate", "position": [0, 0, 10],
     "components": [{"type": "Body", "useGravity": false}, {"type": "BoxCollider"}],
     "children": [{"name": "Lid", "position": [0, 2, 0],
                   "components": [{"type": "SphereCollider", "radius": 0.5}]}]}]})");
  w.Step();
  auto hit = w.physics().Raycast({0, 2, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  // The ray at y = 2 passes over the crate's box and meets the lid's sphere at 10 - 0.5 = 9.5. The
  // collider names the part, and the object names the Crate, whose Body the part belongs to.
  EXPECT_EQ(&hit->collider->object(), &w.Object("Lid"));
  EXPECT_EQ(hit->object, &w.Object("Crate"));
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &w.Object("Crate"));
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST(DynamicBody, MadeKinematicItStopsFalling) {
  PhysicsWorld w;
  w.Open(kBallOverFloor);
  // Five steps of falling give the ball a speed, which it must not keep once it is kinematic.
  w.Step(5);
  w.Get<Body>("Ball").motion = BodyMotion::Kinematic;
  const float y = w.Object("Ball").transform().position().y;
  w.Step(10);
  // Compared with the height at the moment of the change, so even one further step of falling
  // would fail.
  EXPECT_FLOAT_EQ(w.Object("Ball").transform().position().y, y);
}

}  // namespace
}  // namespace hadal
