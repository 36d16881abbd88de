// Trigger volumes: one entry per entry, a stay on every step inside, both sides told, volumes
// switched off and on, and the pairs that never report.
#include <gtest/gtest.h>

#include "engine/physics/BulletPhysics.h"
#include "platform/physics/BoxCollider.h"
#include "support/PhysicsTestKit.h"

namespace hadal {
namespace {

using test::PhysicsWorld;
using test::ReportRecorder;

// Puts its object at the origin in every physics step.
class StepMover : public Component {
  HADAL_COMPONENT(StepMover)
 public:
  static void Declare(Declaration<StepMover>&) {}
  // Runs inside the world's physics step, so the new position is written after the step has begun
  // and before its reports are made.
  void OnPhysicsStep() override { transform().setPosition({0, 0, 0}); }
};
HADAL_REGISTER_COMPONENT(StepMover);

// Switches off whatever enters its object's volume.
class SwitchOffEntering : public Component {
  HADAL_COMPONENT(SwitchOffEntering)
 public:
  static void Declare(Declaration<SwitchOffEntering>&) {}
  // Called while a step's reports are being handed out, so the collider goes off in the middle of
  // its own pair's reports.
  void OnTriggerEntered(Collider& other) override { other.setEnabled(false); }
};
HADAL_REGISTER_COMPONENT(SwitchOffEntering);

// A kinematic submarine to the left of a trigger volume; tests move it by its transform.
const char* kSubAndVolume = R"({"objects": [
  {"name": "Sub", "tag": "FakeSubTag", "position": [-5, 0, 0],
   "components": [{"type": "Body", "motion": "kinematic"}, {"type": "BoxCollider"},
                  {"type": "ReportRecorder"}]},
  {"name": "Volume", "position": [0, 0, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]},
                  {"type": "ReportRecorder"}]}]})";

// GoogleTest builds a new fixture for each test, so the sub starts at x = -5, outside the volume,
// every time and no reports carry over.
class TriggerReports : public ::testing::Test {
 protected:
  void SetUp() override { w.Open(kSubAndVolume); }
  // Only writes the transform; whether the sub is now inside is found out by the next w.Step().
  void MoveSub(float x) { w.Object("Sub").transform().setPosition({x, 0, 0}); }
  ReportRecorder& Volume() { return w.Get<ReportRecorder>("Volume"); }
  ReportRecorder& Sub() { return w.Get<ReportRecorder>("Sub"); }
  PhysicsWorld w;
};

TEST_F(TriggerReports, OneEntryThenAStayOnEveryStepInside) {
  w.Step(3);
  EXPECT_TRUE(Volume().reports.empty());
  MoveSub(0);
  w.Step();
  // The step that brings the entry brings a stay too, so the number of stays equals the number of
  // steps spent inside: 1 here, and 1 + 4 = 5 after the next four.
  EXPECT_EQ(Volume().reports, (std::vector<std::string>{"entered Sub", "stayed Sub"}));
  w.Step(4);
  EXPECT_EQ(Volume().Count("entered Sub"), 1);
  EXPECT_EQ(Volume().Count("stayed Sub"), 5);
}

TEST_F(TriggerReports, GoToTheEnteringObjectTooWithTheVolume) {
  MoveSub(0.5f);
  w.Step(2);
  // Comparing the whole list fixes the order as well: the entry comes before the first stay, and
  // the second step adds a stay alone.
  EXPECT_EQ(Sub().reports,
            (std::vector<std::string>{"entered Volume", "stayed Volume", "stayed Volume"}));
}

TEST_F(TriggerReports, LeavingAndComingBackIsANewEntry) {
  MoveSub(0);
  w.Step(2);
  MoveSub(5);
  w.Step(2);
  // Two steps inside gave two stays. The two steps at x = 5, where the sub's left face at 4.5 is
  // well past the volume's edge at 1.5, must add none.
  const int staysOutside = Volume().Count("stayed Sub");
  EXPECT_EQ(staysOutside, 2);
  MoveSub(-0.5f);
  w.Step();
  EXPECT_EQ(Volume().Count("entered Sub"), 2);
  EXPECT_EQ(Volume().Count("stayed Sub"), 3);
}

TEST_F(TriggerReports, AreNotLostWhenTheSubCrossesTheEdgeOrSitsDeepInside) {
  for (int i = 0; i < 13; ++i) {
    // Goes from -3.1 to -0.1. At i = 4 the sub is at -2.1 and its right face at -1.6 is still
    // short of the volume's edge at -1.5; at i = 5 it is at -1.85 and overlaps. Steps 5 to 12 give
    // the eight stays.
    MoveSub(-3.1f + 0.25f * i);
    w.Step();
  }
  EXPECT_EQ(Volume().Count("entered Sub"), 1);
  EXPECT_EQ(Volume().Count("stayed Sub"), 8);  // the sub overlaps from x = -1.85 on
}

TEST_F(TriggerReports, TransformsWrittenInAPhysicsStepReachTheSameStepsReports) {
  // The world runs components' physics steps, then the simulation, then the reports.
  w.Object("Sub").AddComponent<StepMover>();
  // Nothing but StepMover has moved the sub from x = -5, so an entry in this very step shows that
  // the write reached the simulation before the reports were collected.
  w.Step();
  EXPECT_EQ(Volume().reports, (std::vector<std::string>{"entered Sub", "stayed Sub"}));
}

TEST_F(TriggerReports, ASwitchedOffVolumeNeitherReportsNorIsHitUntilSwitchedOnAgain) {
  auto& box = w.Get<BoxCollider>("Volume");
  box.setEnabled(false);
  MoveSub(0);
  w.Step(3);
  EXPECT_TRUE(Volume().reports.empty());
  EXPECT_TRUE(Sub().reports.empty());
  // Straight down through the volume beside the sub.
  EXPECT_FALSE(w.physics().Raycast({0, 5, 1.2f}, {0, -1, 0}, 10, LayerMask::Everything()));
  box.setEnabled(true);
  // The sub has stood at the origin all along. Switching the volume on around it counts as an
  // entry, with no movement needed.
  w.Step();
  EXPECT_EQ(Volume().reports, (std::vector<std::string>{"entered Sub", "stayed Sub"}));
  // At z = 1.2 the ray is inside the volume, which reaches 1.5, and clear of the sub, which
  // reaches 0.5. The hit can only be the volume, and it shows that the miss above came from the
  // switch and not from a badly aimed ray.
  EXPECT_TRUE(w.physics().Raycast({0, 5, 1.2f}, {0, -1, 0}, 10, LayerMask::Everything()));
}

TEST_F(TriggerReports, SwitchingOffWhileInsideStopsTheStaysAndOnAgainEntersAgain) {
  MoveSub(0);
  w.Step(2);
  w.Get<BoxCollider>("Volume").setEnabled(false);
  w.Step(2);
  // Still the two stays from before the switch: the two steps with the volume off added nothing.
  EXPECT_EQ(Volume().Count("stayed Sub"), 2);
  w.Get<BoxCollider>("Volume").setEnabled(true);
  w.Step();
  EXPECT_EQ(Volume().Count("entered Sub"), 2);
}

TEST_F(TriggerReports, AnInactiveVolumeOrSubReportsNothing) {
  w.Object("Volume").SetActive(false);
  MoveSub(0);
  w.Step(2);
  EXPECT_TRUE(Sub().reports.empty());
  w.Object("Volume").SetActive(true);
  // Both switches happen before the next step, so no step runs with the two objects active and
  // overlapping, which would give a real entry.
  w.Object("Sub").SetActive(false);
  w.Step(2);
  EXPECT_TRUE(Volume().reports.empty());
}

TEST_F(TriggerReports, ASwitchedOffComponentHearsNothingButItsNeighboursDo) {
  auto second = std::make_unique<ReportRecorder>();
  // Taken before the pointer is moved into the object, since `second` is empty afterwards. The
  // reference stays good as long as the object keeps the component.
  ReportRecorder& other = *second;
  w.Object("Volume").AddComponent(std::move(second));
  // This switches off the recorder, not the box beside it, so the volume still takes part in the
  // simulation and the second recorder must hear of the entry. Volume() goes on finding the
  // recorder from the scene, which came first.
  Volume().setEnabled(false);
  MoveSub(0);
  w.Step();
  EXPECT_TRUE(Volume().reports.empty());
  EXPECT_EQ(other.Count("entered Sub"), 1);
}

TEST_F(TriggerReports, AReportThatSwitchesTheOtherSideOffEndsItsReportsSafely) {
  w.Object("Volume").AddComponent<SwitchOffEntering>();
  MoveSub(0);
  w.Step(3);
  EXPECT_FALSE(w.Get<BoxCollider>("Sub").enabled());
  // A stay normally follows the entry in the same step. It must be dropped once the entry's
  // handler has switched the sub's box off, and the two later steps have no pair to report.
  EXPECT_EQ(Volume().Count("stayed Sub"), 0);
}

// ---- Pairs that never report -----------------------------------------------------------------

struct QuietCase {
  // Becomes the end of the test's name, so it may hold only letters and digits, and each case
  // needs its own.
  const char* name;
  const char* scene;
};

// No case gives a position, so Rock and Volume lie in the same place and only the rule in question
// keeps them quiet. In the first neither has a Body; in the second the layers are 3 and 7; in the
// third Volume is a child without a Body of its own, under Rock's.
const QuietCase kQuiet[] = {
    {"StaticColliderInAStaticVolume", R"({"objects": [
       {"name": "Rock", "components": [{"type": "BoxCollider"}, {"type": "ReportRecorder"}]},
       {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true},
                                         {"type": "ReportRecorder"}]}]})"},
    {"LayersTheMatrixKeepsApart", R"({"objects": [
       {"name": "Rock", "layer": 3, "components": [{"type": "Body", "motion": "kinematic"},
                                                 {"type": "BoxCollider"}, {"type": "ReportRecorder"}]},
       {"name": "Volume", "layer": 7, "components": [{"type": "BoxCollider", "isTrigger": true},
                                                   {"type": "ReportRecorder"}]}]})"},
    {"PartsOfOneBody", R"({"objects": [
       {"name": "Rock", "components": [{"type": "Body", "motion": "kinematic"},
                                       {"type": "BoxCollider"}, {"type": "ReportRecorder"}],
        "children": [{"name": "Volume", "components": [
          {"type": "BoxCollider", "isTrigger": true}, {"type": "ReportRecorder"}]}]}]})"},
};

class QuietPairs : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietPairs, ReportNothing) {
  PhysicsSettings settings;
  // Applies to all the cases, but matters only to the one that uses layers 3 and 7.
  settings.SetLayersCollide(3, 7, false);
  PhysicsWorld w(test::PhysicsWith(settings));
  w.Open(GetParam().scene);
  w.Step(3);
  EXPECT_TRUE(w.Get<ReportRecorder>("Rock").reports.empty());
  EXPECT_TRUE(w.Get<ReportRecorder>("Volume").reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, QuietPairs, ::testing::ValuesIn(kQuiet),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerReportOrder, TwoVolumesInOnePlaceBothReportInTheSameStep) {
  PhysicsWorld w;
  w.Open(R"({"objects": [
    {"name": "Sub", "position": [-5, 0, 0],
     "components": [{"type": "Body", "motion": "kinematic"}, {"type": "SphereCollider"},
                    {"type": "ReportRecorder"}]},
    {"name": "First", "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Second", "components": [{"type": "SphereCollider", "isTrigger": true}]}]})");
  w.Object("Sub").transform().setPosition({0, 0, 0});
  w.Step();
  // The exact list also fixes the order: one volume's entry and stay together, then the other's,
  // in the order the scene names them.
  EXPECT_EQ(w.Get<ReportRecorder>("Sub").reports,
            (std::vector<std::string>{"entered First", "stayed First", "entered Second",
                                      "stayed Second"}));
}

}  // namespace
}  // namespace hadal
