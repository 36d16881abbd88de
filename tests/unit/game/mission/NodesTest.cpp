// Survey nodes: which picture completes which node, the creature's arming near the last open
// node, objects that follow a node, and the done flags through a save and a load.
#include <gtest/gtest.h>

#include "game/common/PlayerOptions.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeFixReadout.h"
#include "game/mission/NodeManagerScript.h"
#include "game/mission/NodeRangeReadout.h"
#include "game/mission/NodeScript.h"
#include "game/mission/SetBasedOnNode.h"
#include "platform/ui/Image.h"
#include "support/CaseName.h"
#include "support/MarkerTemplate.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::Get;
using test::kMarker;

// Nodes A, B (overlapping A) and C; "Beacon" burns until A is done, "Logged" shows once it is.
constexpr const char* kScene = R"({"objects": [
  {"name": "NodeMarkersWrapper"},
  {"name": "FakeSub", "position": [500, 0, 500], "components": [{"type": "SubController"}]},
  {"name": "MonsterModelTrigger", "components": [{"type": "MonsterModelTriggerScript"}]},
  {"name": "NodeManager", "components": [{"type": "NodeManagerScript", "PositionError": 5,
     "AngleError": 5}]},
  {"name": "A", "tag": "NodeTag", "position": [10, -4, 10], "components": [
    {"type": "NodeScript", "MarkerTemplate": "TestMarker", "PictureAngle": 1},
    {"type": "SetBasedOnNode", "Node": "A", "Object": "Beacon", "Reverse": true},
    {"type": "SetBasedOnNode", "Node": "A", "Object": "Logged", "Reverse": false}]},
  {"name": "B", "tag": "NodeTag", "position": [12, -4, 10], "components": [
    {"type": "NodeScript", "MarkerTemplate": "TestMarker", "PictureAngle": 3}]},
  {"name": "C", "tag": "NodeTag", "position": [100, -4, 50], "components": [
    {"type": "NodeScript", "MarkerTemplate": "TestMarker", "PictureAngle": 200}]},
  {"name": "Beacon"},
  {"name": "Logged", "active": false},
  {"name": "Fix", "components": [{"type": "TextElement"}, {"type": "NodeFixReadout", "Text": "Fix"}]},
  {"name": "RangeLabel", "components": [{"type": "TextElement", "text": "R/B"}]},
  {"name": "Range", "components": [{"type": "TextElement", "text": "--- ---"},
     {"type": "NodeRangeReadout", "Fix": "Fix", "Sub": "FakeSub", "Text": "Range",
      "Label": "RangeLabel"}]}
]})";

// Opens the scene above afresh for each test and gives access to its parts. Two tolerances of 5
// from the NodeManager run through all the numbers below: one for distance on the chart, one for
// heading.
class Nodes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template has to be known before the scene opens: each node names "TestMarker" as its
    // MarkerTemplate and builds its marker from it at creation.
    t.world().scenes().AddTemplateText("TestMarker", kMarker);
    t.Open("Nodes", kScene);
    t.Step();
  }
  NodeManagerScript& manager() { return Get<NodeManagerScript>(t, "NodeManager"); }
  // Dereferences MyMarker, so it may only be called once the node has made its marker. A reference
  // got here belongs to the open scene; fetch it again after another Open.
  MapMarkerScript& marker(const char* node) { return *Get<NodeScript>(t, node).MyMarker; }
  // Status on the marker is the done flag itself. Tests also write it directly to finish a node
  // without taking a picture, which skips whatever else PictureTaken sets off.
  bool done(const char* node) { return marker(node).Status; }
  bool armed() { return Get<MonsterModelTriggerScript>(t, "MonsterModelTrigger").DoActivate; }
  // The chart's y is the world's z. Height plays no part in reach: the sub is put at height 0
  // while the nodes lie at -4, and distances below still come out as on the flat chart.
  void MoveSub(float x, float z) {
    t.world().FindActive("FakeSub")->transform().setPosition({x, 0, z});
  }
  test::TestEngine t{0.02f};
};

TEST_F(Nodes, EachNodeMakesItsMarkerUnderTheWrapperAtCreation) {
  MapMarkerScript& m = marker("C");
  EXPECT_EQ(m.object().parent(), t.world().FindActive("NodeMarkersWrapper"));
  EXPECT_EQ(m.plr.get(), t.world().FindActive("C"));
  // The x and z of C's position [100, -4, 50]; the height is dropped.
  EXPECT_EQ(m.MyCoors, (Vec2{100, 50}));
  EXPECT_EQ(m.MyAngle, 200);
  ASSERT_EQ(manager().NodeLibrary.size(), 3u);
  // CheckNodes answers with an index into this library, so the 0, 1 and 2 expected in the picture
  // cases stand for A, B and C only while this order holds.
  EXPECT_EQ(manager().NodeLibrary[2].get(), &m) << "library in scene order";
}

struct PictureCase {
  const char* what;
  Vec2 pos;
  float heading;
  int node;  // index that the picture completes, -1 none
};

class NodePictures : public Nodes, public ::testing::WithParamInterface<PictureCase> {};

// Distance and heading must both fit, bounds included. At (5, 10) heading 6, A is 5 away and 5
// off, so it is met. At x 16.5, A is 6.5 away and B 4.5, which leaves B alone. Headings are
// subtracted plainly: 359 against A's 1 is 358 off, not 2.
TEST_P(NodePictures, CompleteTheFirstNodeWithinBothTolerances) {
  EXPECT_EQ(manager().CheckNodes(GetParam().pos, GetParam().heading), GetParam().node)
      << GetParam().what;
}

// A at (10, 10) heading 1 and B at (12, 10) heading 3 overlap; tolerances 5 and 5. A heading
// read back through the sub's rotation lands a few millionths off the figure the panel shows:
// on the bound as shown still meets the node, a hundredth past it (the finest a pilot steers)
// does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodePictures,
    ::testing::Values(PictureCase{"on the spot", {10, 10}, 1, 0},
                      PictureCase{"exactly both bounds away", {5, 10}, 6, 0},
                      PictureCase{"just beyond the distance", {4.99f, 10}, 1, -1},
                      PictureCase{"just beyond the angle of both", {10, 10}, 8.01f, -1},
                      PictureCase{"heading 0 is 1 off", {10, 10}, 0, 0},
                      PictureCase{"heading 359 does not wrap round", {10, 10}, 359, -1},
                      PictureCase{"in B's reach only", {16.5f, 10}, 3, 1},
                      PictureCase{"B's upper bound as read back", {16.5f, 10}, 8.000004f, 1},
                      PictureCase{"B's lower bound as read back", {16.5f, 10}, -2.000004f, 1},
                      PictureCase{"a hundredth past B's bound", {16.5f, 10}, 8.01f, -1},
                      PictureCase{"far from everything", {300, 300}, 1, -1},
                      PictureCase{"C's heading at C", {100, 50}, 205, 2},
                      PictureCase{"C's bound as read back", {100, 50}, 205.00002f, 2}),
    test::NamedBy<&PictureCase::what>());

TEST_F(Nodes, OverlappingNodesGoToTheEarlierOneEvenOnceItIsDone) {
  // Halfway between the two: 1 away from A and from B, and 1 off both headings. Nothing but the
  // library order can decide.
  manager().PictureTaken({11, 10}, 2);
  EXPECT_TRUE(done("A"));
  EXPECT_FALSE(done("B"));
  manager().PictureTaken({11, 10}, 2);  // a second picture at the done node
  EXPECT_FALSE(done("B"));
  EXPECT_FALSE(done("C"));
}

TEST_F(Nodes, AMissedPictureChangesNothing) {
  // Right on A, but 179 off its heading and 177 off B's. C, only 20 off, is some 98 away.
  manager().PictureTaken({10, 10}, 180);
  EXPECT_FALSE(done("A") || done("B") || done("C"));
}

TEST_F(Nodes, TheLastOpenNodeArmsTheCreatureAsSoonAsTheSubComesNear) {
  // The sub sits exactly on C from the start, so what holds the arming back is the number of open
  // nodes, not the distance.
  MoveSub(100, 50);
  t.Step(2);
  EXPECT_FALSE(armed()) << "three nodes open";
  manager().PictureTaken({10, 10}, 1);
  t.Step(2);
  EXPECT_FALSE(armed()) << "two nodes open";
  // A picture in the overlap would go to A again, done or not, and B would stay open. Here A is
  // 6.5 away and B 4.5.
  manager().PictureTaken({16.5f, 10}, 3);  // where only B is in reach
  ASSERT_TRUE(done("B"));
  // Offsets of 4 and 3 from C make a distance of exactly 5, equal to PositionError.
  MoveSub(104, 53);  // 5 away: the bound counts
  t.Step();
  EXPECT_TRUE(armed()) << "armed before C's picture";
  EXPECT_FALSE(done("C"));
  auto& ending = Get<MonsterModelTriggerScript>(t, "MonsterModelTrigger");
  EXPECT_FALSE(ending.CallingToPort()) << "no call before the last picture is in";
  manager().PictureTaken({100, 50}, 200);
  ASSERT_TRUE(done("C"));
  EXPECT_TRUE(ending.CallingToPort()) << "the last picture calls the player to the port wall";
}

TEST_F(Nodes, WithOneNodeLeftTheSubFarFromItArmsNothing) {
  marker("A").Status = marker("B").Status = true;
  // This is A's own spot, which is done; the open node C is about 98 away. Being near a finished
  // node must not count while another is open.
  MoveSub(10, 10);
  t.Step(3);
  EXPECT_FALSE(armed());
}

// With no open node left to pick, the test falls back to index 0 of the library. Hence the sub
// arms nothing at C but does at A, although both are done.
TEST_F(Nodes, WithEveryNodeDoneTheFirstNodeIsTheOneTested) {
  marker("A").Status = marker("B").Status = marker("C").Status = true;
  MoveSub(100, 50);
  t.Step(2);
  EXPECT_FALSE(armed());
  MoveSub(10, 10);
  t.Step();
  EXPECT_TRUE(armed());
}

// No object carries NodeTag, so the library is empty and the fallback to the first node has
// nothing to point at. Both the steps and a direct call must cope with that, without logging
// anything.
TEST(NodesWithoutAny, CheckForFinalArmsNothingAndDoesNotFail) {
  test::TestEngine t{0.02f};
  t.Open("Empty", R"({"objects": [
    {"name": "FakeSub", "components": [{"type": "SubController"}]},
    {"name": "MonsterModelTrigger", "components": [{"type": "MonsterModelTriggerScript"}]},
    {"name": "NodeManager", "components": [{"type": "NodeManagerScript", "PositionError": 5}]}]})");
  t.Step(3);
  Get<NodeManagerScript>(t, "NodeManager").CheckForFinal({0, 0});
  EXPECT_FALSE(Get<MonsterModelTriggerScript>(t, "MonsterModelTrigger").DoActivate);
  EXPECT_EQ(Get<NodeManagerScript>(t, "NodeManager").CheckNodes({0, 0}, 0), -1);
  EXPECT_TRUE(t.Logged().empty());
}

TEST_F(Nodes, FollowersSwitchFromTheNextPhysicsStepOn) {
  // Looked up with the inactive ones because "Logged" starts switched off. The pointers are then
  // kept, so the checks go on working whichever way each object is switched.
  SceneObject* beacon = t.world().FindIncludingInactive("Beacon");
  SceneObject* logged = t.world().FindIncludingInactive("Logged");
  t.Step();
  EXPECT_TRUE(beacon->activeSelf());
  EXPECT_FALSE(logged->activeSelf());
  manager().PictureTaken({10, 10}, 1);
  EXPECT_TRUE(beacon->activeSelf()) << "not before the physics step";
  t.Step();
  EXPECT_FALSE(beacon->activeSelf()) << "Reverse: there until the node is done";
  EXPECT_TRUE(logged->activeSelf()) << "not reversed: there once it is done";
}

TEST_F(Nodes, DoneFlagsGoThroughSaveAndLoadWithTheCheckMarks) {
  NodeScript& a = Get<NodeScript>(t, "A");
  NodeScript& c = Get<NodeScript>(t, "C");
  manager().PictureTaken({10, 10}, 1);
  // The records are held by value in std::any, so they outlast the scene they came from. The
  // references a and c do not carry over, which is why the nodes are fetched again after the
  // second Open.
  const std::any savedA = a.SaveData();
  const std::any savedC = c.SaveData();
  EXPECT_TRUE(std::any_cast<NodeScript::NodeData>(savedA).Did);
  EXPECT_FALSE(std::any_cast<NodeScript::NodeData>(savedC).Did);
  // The id is made of the name and the position to two decimals, so renaming or moving a node
  // changes it.
  EXPECT_EQ(a.MyID(), "A(10.00, -4.00, 10.00)");

  // A fresh scene, as a continue opens it, then the records.
  t.Open("Nodes", kScene);
  t.Step();
  NodeScript& a2 = Get<NodeScript>(t, "A");
  // Shows that reopening alone leaves A open, so the flag found later can only have come from
  // LoadData.
  EXPECT_FALSE(a2.MyMarker->Status);
  a2.LoadData(savedA);
  Get<NodeScript>(t, "C").LoadData(savedC);
  t.Step();
  EXPECT_TRUE(done("A"));
  EXPECT_FALSE(done("C"));
  EXPECT_TRUE(a2.MyMarker->MyCheck->enabled()) << "check mark shown";
  EXPECT_FALSE(a2.MyMarker->MyImage->enabled()) << "marker image hidden";
  EXPECT_FALSE(marker("C").MyCheck->enabled());
  // A record of another type must surface as std::runtime_error. A bare std::any_cast would throw
  // std::bad_any_cast, which does not derive from it and would fail this line.
  EXPECT_THROW(a2.LoadData(records::DepthMeterScript::DepthData{}), std::runtime_error);
}

// A miss is told by the nearest node still open: too far from it, or in reach and turned wrong.
TEST_F(Nodes, AMissNamesTheNearestOpenNodeAndWhatWasWrong) {
  // At (11, 12) A and B are equally far, about 2.24, and the earlier one is named. At (0, 20) A is
  // 14.1 away and B 15.6, both past the tolerance of 5. At (9, 10) B is 3 away, so with A done it
  // is in reach.
  struct Case {
    const char* what;
    Vec2 pos;
    int node;
    bool tooFar;
  } cases[] = {
      {"beside A, in reach", {11, 12}, 1, false},
      {"out past A, on the side away from B", {0, 20}, 1, true},
      {"near C", {96, 50}, 3, false},
      {"A done: B is the nearest open node", {9, 10}, 2, false},
  };
  // It is 179, 177 and 20 off the headings of A, B and C, all beyond the tolerance of 5, so each
  // judgement is a miss wherever the sub is.
  constexpr float kFacingNone = 180;  // no node asks for this heading
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one scene and the flag is never cleared, so this case has to stay last.
    if (std::string(c.what).starts_with("A done")) marker("A").Status = true;
    const NodeManagerScript::Judgement miss = manager().Judge(c.pos, kFacingNone);
    EXPECT_EQ(miss.node, -1);
    // The two numbers count differently: node is a library index from 0 with -1 for none, while
    // nearest counts from 1 with 0 for none. B is index 1 but nearest 2.
    EXPECT_EQ(miss.nearest, c.node);
    EXPECT_EQ(miss.tooFar, c.tooFar);
  }
  for (const char* n : {"A", "B", "C"}) marker(n).Status = true;
  EXPECT_EQ(manager().Judge({10, 10}, kFacingNone).nearest, 0)
      << "every node done: nothing to name";
}

// The nav repeater's FIX line holds the node last read on the chart until it is logged.
TEST_F(Nodes, TheFixOfTheNodeLastReadOnTheChartStaysUntilThatNodeIsLogged) {
  // Steps before reading, as the readout writes its text while the scene runs. Each call therefore
  // moves the scene on by one step.
  auto fix = [&] {
    t.Step();
    return Get<TextElement>(t, "Fix").text;
  };
  EXPECT_EQ(fix(), "--- --- ---") << "nothing read yet";
  marker("C").SelectMarker();
  // C's chart x, chart y and picture heading, each padded to three figures.
  EXPECT_EQ(fix(), "100 050 200");
  marker("C").DeselectMarker();
  EXPECT_EQ(fix(), "100 050 200") << "the chart closed or the cursor moved on: the fix stays";
  // Done before it is selected, so that B is already logged at the moment the cursor reads it.
  marker("B").Status = true;
  marker("B").SelectMarker();
  EXPECT_EQ(fix(), "100 050 200") << "a logged node is no fix to steer to";
  marker("B").DeselectMarker();
  marker("A").SelectMarker();
  EXPECT_EQ(fix(), "010 010 001") << "the node read last wins";
  marker("A").DeselectMarker();
  marker("C").Status = true;
  EXPECT_EQ(fix(), "010 010 001") << "another node logged: the fix stays";
  marker("A").Status = true;
  EXPECT_EQ(fix(), "--- --- ---") << "its node logged: the fix goes";
}

// The navigation assist: with it on, the line under FIX gives the range and bearing from the
// vessel to the fix's node, followed as the vessel moves; off, the line and its label are blank.
TEST_F(Nodes, WithTheAssistOnTheRepeaterGivesRangeAndBearingToTheFixsNode) {
  auto line = [&] {
    t.Step();
    return Get<TextElement>(t, "Range").text;
  };
  // A reference, not a copy: it shows the label's current text each time it is compared, provided
  // line() has stepped the scene first.
  const auto& label = Get<TextElement>(t, "RangeLabel").text;
  marker("C").SelectMarker();
  EXPECT_EQ(line(), "") << "off by default";
  EXPECT_EQ(label, "");
  // The options are static and do not belong to the fixture's scene, so the test switches the
  // assist off again at its end.
  OptionsInForce::current.navAssist = true;
  OptionsInForce::OnChanged.Raise();  // as the options page does on apply
  // The offset is -400 and -450: the root of 362500 is 602.08, and the direction, clockwise from
  // the chart's y, is 180 + 41.6, rounded to 222.
  EXPECT_EQ(line(), "602 222") << "from (500, 500) to C at (100, 50)";
  EXPECT_EQ(label, "R/B");
  MoveSub(10, 0);
  marker("C").DeselectMarker();
  marker("A").SelectMarker();
  EXPECT_EQ(line(), "010 000") << "A lies 10 m straight ahead on the chart's y";
  MoveSub(0, 10);
  EXPECT_EQ(line(), "010 090") << "followed as the vessel moves";
  marker("A").Status = true;
  EXPECT_EQ(line(), "--- ---") << "its node logged: no target";
  OptionsInForce::current.navAssist = false;
  OptionsInForce::OnChanged.Raise();
  EXPECT_EQ(line(), "");
  EXPECT_EQ(label, "");
}

// RangeText is static and needs no scene. The offset (-3, -4) gives 5 and 180 + 36.9, so 217; (54,
// 45) gives 70.3 and 50.2, so "070 050". A hair west of north is about 359.999, which rounds to
// 360 and has to be brought back to 000.
TEST(NodeRange, ReadsMetresOverTheChartAndTheHeadingThatPointsTheBowAtTheNode) {
  struct Case {
    Vec2 from, to;
    const char* want;
  };
  const Case cases[] = {
      {{0, 0}, {0, 10}, "010 000"},        {{0, 0}, {10, 0}, "010 090"},
      {{0, 0}, {-3, -4}, "005 217"},       {{4, 4}, {4, 4}, "000 000"},  // on the node
      {{0, 0}, {-0.001f, 100}, "100 000"},  // a hair west of north reads 000, never 360
      {{120, 105}, {174, 150}, "070 050"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NodeRangeReadout::RangeText(c.from, c.to), c.want)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
}

}  // namespace
}  // namespace hadal
