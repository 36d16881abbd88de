// What game code changes between physics steps reaches Bullet by the next step, although a step
// only looks again at colliders whose transform, layer, trigger flag or shape changed: moves
// through a parent, resized shapes, re-parenting, switching off and on, a body's motion, and a
// kinematic body that a script moves.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/physics/PhysicsSettings.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "support/PhysicsTestKit.h"

namespace hadal {
namespace {

using test::PhysicsWorld;
using test::ReportRecorder;

// ---- Static colliders, seen by a ray ----------------------------------------------------------
// A ray from the origin along +z. Queries between steps refresh only colliders that move (or
// moved in the last step), so what the ray sees of a still collider is what the step wrote.

struct StillCase {
  const char* name;
  const char* objects;  // the scene's object entries
  std::function<void(PhysicsWorld&)> change;
  std::optional<float> before, after;  // the ray's distance; empty: a miss
};

const StillCase kStillCases[] = {
    {"MovedThroughItsParent",
     R"({"name": "Shelf", "children": [
          {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}]})",
     [](PhysicsWorld& w) {
       w.Object("Shelf").transform().setPosition({0, 0, 3});
     },
     4.5f, 7.5f},
    {"RescaledThroughItsGrandparent",
     R"({"name": "Yard", "children": [{"name": "Shelf", "children": [
          {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}]}]})",
     [](PhysicsWorld& w) {
       w.Object("Yard").transform().setLocalScale({1, 1, 2});
     },
     4.5f, 9.0f},
    {"TurnedAwayThroughItsParent",
     R"({"name": "Shelf", "children": [
          {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}]})",
     [](PhysicsWorld& w) {
       w.Object("Shelf").transform().setLocalEulerAngles({0, 90, 0});
     },
     4.5f, std::nullopt},
    {"Resized",
     R"({"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})",
     [](PhysicsWorld& w) {
       w.Get<BoxCollider>("Wall").size = {1, 1, 3};
     },
     4.5f, 3.5f},
    {"CentreMoved",
     R"({"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})",
     [](PhysicsWorld& w) {
       w.Get<BoxCollider>("Wall").center = {0, 0, 2};
     },
     4.5f, 6.5f},
    {"ReparentedKeepingItsLocalPose",
     R"({"name": "Shelf", "position": [0, 0, 3]},
        {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})",
     [](PhysicsWorld& w) { w.Object("Wall").SetParent(&w.Object("Shelf"), false); }, 4.5f, 7.5f},
    {"MovedWhileSwitchedOff",
     R"({"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})",
     [](PhysicsWorld& w) {
       auto& box = w.Get<BoxCollider>("Wall");
       box.setEnabled(false);
       w.Step();
       EXPECT_FALSE(w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything()));
       w.Object("Wall").transform().setPosition({0, 0, 9});
       w.Step();
       box.setEnabled(true);
     },
     4.5f, 8.5f},
};

class StillColliderChange : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillColliderChange, ReachesTheRayByTheNextStep) {
  PhysicsWorld w;
  w.Open(std::string(R"({"objects": [)") + GetParam().objects + "]}");
  auto expectRay = [&](std::optional<float> expected) {
    auto hit = w.physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything());
    ASSERT_EQ(hit.has_value(), expected.has_value());
    if (hit) {
      EXPECT_NEAR(hit->distance, *expected, 1e-4f);
    }
  };
  w.Step(2);
  expectRay(GetParam().before);
  GetParam().change(w);
  w.Step();
  expectRay(GetParam().after);
  w.Step(2);  // and it stays there once nothing changes any more
  expectRay(GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Changes, StillColliderChange, ::testing::ValuesIn(kStillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What moves, seen by the contact reports ----------------------------------------------

// A script that drives its object a fixed distance along +x every physics step, as game code
// moves a kinematic body.
class StepDriver : public Component {
  HADAL_COMPONENT(StepDriver)
 public:
  float stepLength = 0.25f;
  static void Declare(Declaration<StepDriver>& d) {
    d.field("stepLength", &StepDriver::stepLength);
  }
  void OnPhysicsStep() override {
    transform().setPosition(transform().position() + Vec3{stepLength, 0, 0});
  }
};
HADAL_REGISTER_COMPONENT(StepDriver);

TEST(KinematicBodySync, AScriptedBodyStrikesWhatItIsDrivenInto) {
  PhysicsWorld w;
  w.Open(R"({"objects": [
    {"name": "Sub", "components": [{"type": "Body", "motion": "kinematic"},
                                   {"type": "StepDriver"}, {"type": "ReportRecorder"}],
     "children": [{"name": "Hull", "components": [{"type": "BoxCollider"}]}]},
    {"name": "Rock", "position": [3, 0, 0], "components": [{"type": "BoxCollider"}]}]})");
  // The hull's face reaches the rock's (2 units on) after eight steps of a quarter.
  w.Step(7);
  EXPECT_TRUE(w.Get<ReportRecorder>("Sub").reports.empty());
  w.Step(2);
  EXPECT_EQ(w.Get<ReportRecorder>("Sub").reports,
            (std::vector<std::string>{"collision Rock layer 0"}));
}

// The hull overlaps a rock from the start; whether that is a strike depends on what Bullet was
// told about the hull since.
class MovingPartChange : public ::testing::Test {
 protected:
  void Open(const char* bodyMotion, int rockLayer = 0) {
    w.Open(std::string(R"({"objects": [
      {"name": "Sub", "position": [0, 0, 0], "components": [
        {"type": "Body", "motion": ")") +
           bodyMotion + R"("}, {"type": "ReportRecorder"}]},
      {"name": "Hull", "position": [1.5, 0, 0], "components": [{"type": "BoxCollider"}]},
      {"name": "Rock", "layer": )" +
           std::to_string(rockLayer) + R"(, "position": [2.4, 0, 0],
       "components": [{"type": "BoxCollider"}]}]})");
    w.Step(2);
  }
  std::vector<std::string>& Reports() { return w.Get<ReportRecorder>("Sub").reports; }
  PhysicsWorld w = PhysicsWorld(test::PhysicsWith([] {
    PhysicsSettings s;
    s.SetLayersCollide(0, 9, false);
    return s;
  }()));
};

TEST_F(MovingPartChange, AColliderReparentedUnderAKinematicBodyMovesWithIt) {
  Open("kinematic");
  EXPECT_TRUE(Reports().empty());  // two still colliders touch without a strike
  w.Object("Hull").SetParent(&w.Object("Sub"));
  w.Step();
  EXPECT_EQ(Reports(), (std::vector<std::string>{"collision Rock layer 0"}));
}

TEST_F(MovingPartChange, ABodySwitchedFromStaticToKinematicStrikes) {
  w.Open(R"({"objects": [
    {"name": "Sub", "components": [{"type": "Body", "motion": "static"},
                                   {"type": "ReportRecorder"}],
     "children": [{"name": "Hull", "components": [{"type": "BoxCollider"}]}]},
    {"name": "Rock", "position": [0.9, 0, 0], "components": [{"type": "BoxCollider"}]}]})");
  w.Step(2);
  EXPECT_TRUE(Reports().empty());
  w.Get<Body>("Sub").motion = BodyMotion::Kinematic;
  w.Step();
  EXPECT_EQ(Reports(), (std::vector<std::string>{"collision Rock layer 0"}));
}

TEST_F(MovingPartChange, ARockMovedOntoALayerTheHullMeetsIsStruck) {
  Open("kinematic", 9);
  w.Object("Hull").SetParent(&w.Object("Sub"));
  w.Step(2);
  EXPECT_TRUE(Reports().empty());  // layers 0 and 9 do not meet here
  w.Object("Rock").setLayer(4);
  w.Step();
  EXPECT_EQ(Reports(), (std::vector<std::string>{"collision Rock layer 4"}));
}

// A trigger floor lets a falling ball through; made solid before the ball arrives, it holds
// the ball up.
TEST(TriggerFlagSync, AFloorMadeSolidHoldsUpWhatFalls) {
  PhysicsWorld w;
  w.Open(R"({"objects": [
    {"name": "Ball", "position": [0, 3, 0],
     "components": [{"type": "Body"}, {"type": "SphereCollider", "radius": 0.5}]},
    {"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10],
                                      "isTrigger": true}]}]})");
  w.Step(2);
  w.Get<BoxCollider>("Floor").isTrigger = false;
  w.Step(100);
  EXPECT_NEAR(w.Object("Ball").transform().position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace hadal
