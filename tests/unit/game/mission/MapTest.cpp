// The survey chart: markers placed from the world, the cursor's bounds, movement and readout,
// what resting on a marker shows, and the chart drawn from the sea floor.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/WorldControl.h"
#include "game/mission/MapCursorMovement.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeScript.h"
#include "game/mission/SeaChart.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"
#include "support/MarkerTemplate.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::Get;
using test::kMarker;

// A 1000-wide sea floor at the origin on a 500-wide chart; corner points at the chart's corners.
constexpr const char* kScene = R"({"objects": [
  {"name": "Floor", "components": [{"type": "Terrain", "size": [1000, 40, 1000], "resolution": 9}]},
  {"name": "FakeSub", "position": [250, -10, 750]},
  {"name": "MapCanvas", "components": [{"type": "Canvas"}, {"type": "UIGroup", "alpha": 0}],
   "children": [
    {"name": "Touch", "components": [{"type": "TouchPad", "control": "Chart"}]},
    {"name": "MapBG", "components": [{"type": "RectTransform", "sizeDelta": [500, 500]},
       {"type": "Image"}],
     "children": [
      {"name": "BottomLeft", "position": [-250, -250, 0]},
      {"name": "TopRight", "position": [250, 250, 0]},
      {"name": "NodeMarkersWrapper", "components": [{"type": "RectTransform", "sizeDelta": [500, 500]}]},
      {"name": "Vessel", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
         {"type": "Image"}, {"type": "MapMarkerScript", "IsPlayer": true}]},
      {"name": "Cursor", "components": [{"type": "MapCursorMovement", "mapCanvas": "MapCanvas",
         "cursorHitbox": "MapCanvas/MapBG/Cursor", "mapBackground": "MapCanvas/MapBG",
         "locationText": "MapCanvas/MapBG/Cursor/Readout", "bottomLeft": "MapCanvas/MapBG/BottomLeft",
         "topRight": "MapCanvas/MapBG/TopRight", "cursorPoint": "MapCanvas/MapBG/Cursor",
         "touchPad": "MapCanvas/Touch"}],
       "children": [{"name": "Readout", "components": [{"type": "TextElement"}]}]},
      {"name": "MapCoorsText", "components": [{"type": "Image", "color": [0, 0, 0, 0]},
         {"type": "TextElement"},
         {"type": "MapCoorsTexScript", "cursorHitbox": "MapCanvas/MapBG/Cursor",
          "Backing": "MapCanvas/MapBG/MapCoorsText", "BackingAlpha": 0.8}]}]}]},
  {"name": "NodeA", "tag": "NodeTag", "position": [100, -10, 200], "components": [
    {"type": "NodeScript", "MarkerTemplate": "MapTestMarker", "PictureAngle": 45}]},
  {"name": "NodeB", "tag": "NodeTag", "position": [140, -10, 200], "components": [
    {"type": "NodeScript", "MarkerTemplate": "MapTestMarker", "PictureAngle": 90}]}
]})";

// Opens the scene above afresh for each test, with frames of 0.02 s. The canvas starts at alpha 0,
// so the map is shut until a test calls Open(true). The chart is centred on the origin and runs
// from -250 to 250, which lets the tests use the same numbers for world positions and chart
// positions.
class Map : public ::testing::Test {
 protected:
  void SetUp() override {
    // The nodes name this template in the scene, so it has to be registered before the scene opens
    // and they make their markers.
    t.world().scenes().AddTemplateText("MapTestMarker", kMarker);
    t.Open("Map", kScene);
    t.Step();
  }
  MapCursorMovement& cursor() { return Get<MapCursorMovement>(t, "Cursor"); }
  // Dereferences MyMarker, so it may be called only once the node has made its marker; SetUp has
  // seen to that by the time a test body runs.
  MapMarkerScript& marker(const char* node) { return *Get<NodeScript>(t, node).MyMarker; }
  Vec3 cursorAt() { return cursor().transform().position(); }
  void PutCursor(Vec3 p) { cursor().transform().setPosition(p); }
  // Sets the alpha directly, with no fade. The map code reacts to it in the next Step, not here.
  void Open(bool open) { Get<UIGroup>(t, "MapCanvas").alpha = open ? 1.0f : 0.0f; }
  TextElement& readout() { return Get<TextElement>(t, "Readout"); }
  TextElement& coors() { return Get<TextElement>(t, "MapCoorsText"); }
  test::TestEngine t{0.02f};
};

TEST_F(Map, MarkersSitWhereTheirObjectsAreInTheWorld) {
  // World x and z become chart x and y, and height is dropped. On a 1000-wide floor and a 500-wide
  // chart, x = 250 gives 250 / 1000 * 500 - 250 = -125, and z = 750 gives 125.
  EXPECT_EQ(MapMarkerScript::WorldToChart({250, 0, 750}, {0, 0, 0}, 1000, 500), (Vec2{-125, 125}));
  t.Step();
  EXPECT_EQ(Get<MapMarkerScript>(t, "Vessel").transform().localPosition(), (Vec3{-125, 125, 0}));
  t.world().FindActive("FakeSub")->transform().setPosition({1000, -10, 0});
  t.Step();
  EXPECT_EQ(Get<MapMarkerScript>(t, "Vessel").transform().localPosition(), (Vec3{250, -250, 0}))
      << "follows every frame";
  // NodeA stands at x 100, z 200: 50 - 250 = -200 and 100 - 250 = -150.
  EXPECT_EQ(marker("NodeA").transform().localPosition(), (Vec3{-200, -150, 0}));
}

TEST_F(Map, CursorStopsAtTheLeftAndTopEdgesAndEightShortOfTheOthers) {
  EXPECT_EQ(cursor()._mapMinX, -250);
  EXPECT_EQ(cursor()._mapMaxX, 242);
  EXPECT_EQ(cursor()._mapMaxY, 250);
  EXPECT_EQ(cursor()._mapMinY, -242);
  Open(true);
  struct Push {
    float x, y;
    Vec3 end;
  };
  for (const Push& p : {Push{1, 1, {242, 250, 0}}, Push{-1, -1, {-250, -242, 0}}}) {
    t.input().ScriptSetAxis("MapX", p.x);
    t.input().ScriptSetAxis("MapY", p.y);
    t.Step(150);  // up to 250 a second for 3 s: far past either edge
    EXPECT_EQ(cursorAt(), p.end);
  }
}

TEST_F(Map, CursorMovesAtItsSpeedOnlyWhileTheMapIsOpen) {
  t.input().ScriptSetAxis("MapX", 0.5f);
  t.Step(10);
  EXPECT_EQ(cursorAt(), (Vec3{0, 0, 0})) << "closed: the axes do nothing";
  Open(true);
  t.Step(10);
  EXPECT_NEAR(cursorAt().x, 10 * 0.02f * 75 * 0.5f, 1e-3) << "a push starts at the fine speed";
}

// An arrow held down: slow enough at first to stop on a marker, then up to full speed to
// cross the chart; letting go starts the next push slow again.
TEST_F(Map, AHeldPushStartsFineAndSpeedsUpToCrossTheChart) {
  Open(true);
  t.input().ScriptSetAxis("MapX", 1);
  t.Step(20);  // 0.4 s
  EXPECT_NEAR(cursorAt().x, 20 * 0.02f * 75, 1e-3);
  EXPECT_LE(cursorAt().x, 36) << "within one marker's hit box (twice an 18-unit marker)";
  t.Step(45);  // past the ramp
  const float before = cursorAt().x;
  t.Step(5);
  EXPECT_NEAR(cursorAt().x - before, 5 * 0.02f * 250, 1e-3) << "full speed once held on";
  t.input().ScriptSetAxis("MapX", 0);
  t.Step();
  t.input().ScriptSetAxis("MapX", -1);
  const float back = cursorAt().x;
  t.Step(5);
  EXPECT_NEAR(back - cursorAt().x, 5 * 0.02f * 75, 1e-3) << "a new push is fine again";
  EXPECT_EQ(MapCursorMovement::CursorSpeed(0), 75);
  EXPECT_NEAR(MapCursorMovement::CursorSpeed(0.8f), (75 + 250) / 2.0f, 1e-3);
  EXPECT_EQ(MapCursorMovement::CursorSpeed(5), 250);
}

TEST_F(Map, AFingerOnTheOpenChartPutsTheCursorThere) {
  t.input().SetScreenSize({1280, 720});  // the canvas's own size: one unit a pixel
  t.input().TouchDown(1, {740, 410});
  t.Step(2);
  EXPECT_EQ(cursorAt(), (Vec3{0, 0, 0})) << "closed: the chart takes no finger";
  // The finger that went down on the shut chart is lifted first, so the open chart is tested with
  // a fresh touch.
  t.input().TouchUp(1);
  t.Step();
  Open(true);
  t.Step();
  t.input().TouchDown(1, {740, 410});
  t.Step(2);
  // The screen's centre is (640, 360) and matches the chart's centre, so (740, 410) is 100 right
  // and 50 up; screen y grows upwards here.
  EXPECT_EQ(cursorAt(), (Vec3{100, 50, 0}));
  // This is 1360 right of the centre and 260 below it, outside the chart both ways, so the right
  // and bottom limits of 242 and -242 take over.
  t.input().TouchMove(1, {2000, 100});
  t.Step();
  EXPECT_EQ(cursorAt(), (Vec3{242, -242, 0})) << "clamped to the chart";
}

struct ReadoutCase {
  Vec2 point;
  const char* text;
};

class MapReadout : public ::testing::TestWithParam<ReadoutCase> {};

// With corners at 0 and 1000 the readout's scale is one to one, so a case's point is also its
// expected number before clamping and rounding.
TEST_P(MapReadout, ReadsZeroToAThousandAcrossTheCornersWithHalvesToEven) {
  EXPECT_EQ(MapCursorMovement::Readout(GetParam().point, {0, 0}, {1000, 1000}), GetParam().text);
}

// Points beyond a corner read as that corner: -50 gives 0 and 1200 gives 1000. The halves show
// rounding to the even neighbour, 500.5 down to 500 but 501.5 up to 502; rounding halves up would
// give 501 for the first.
INSTANTIATE_TEST_SUITE_P(Points, MapReadout,
                         ::testing::Values(ReadoutCase{{0, 0}, "X_0\nY_0"},
                                           ReadoutCase{{1000, 1000}, "X_1000\nY_1000"},
                                           ReadoutCase{{-50, 1200}, "X_0\nY_1000"},
                                           ReadoutCase{{1300, -1}, "X_1000\nY_0"},
                                           ReadoutCase{{500.5f, 250}, "X_500\nY_250"},
                                           ReadoutCase{{501.5f, 250}, "X_502\nY_250"},
                                           ReadoutCase{{10, 500.5f}, "X_10\nY_500"}));

TEST_F(Map, RestingOnAnOpenNodeShowsItsFixAndHidesTheReadout) {
  Vec3 a = marker("NodeA").transform().position();
  PutCursor(a + Vec3{9, -10, 0});  // inside twice the marker's size, bound included
  t.Step();
  EXPECT_TRUE(marker("NodeA").IsMarkerSelected);
  EXPECT_EQ(marker("NodeA").MyImage->color, (Color{255, 255, 255, 0.75f}));
  // The fix comes from the node, not from the cursor: its world x and z, then its PictureAngle,
  // padded to three digits.
  EXPECT_EQ(coors().text, "x_100\ny_200\na_045");
  EXPECT_FLOAT_EQ(Get<Image>(t, "MapCoorsText").color.a, 0.8f) << "a dark backing under the fix";
  EXPECT_FALSE(readout().enabled());
  PutCursor({200, 200, 0});
  t.Step();
  EXPECT_FLOAT_EQ(Get<Image>(t, "MapCoorsText").color.a, 0) << "no backing without a fix";
  EXPECT_FALSE(marker("NodeA").IsMarkerSelected);
  EXPECT_EQ(marker("NodeA").MyImage->color, (Color{0, 0, 0, 0.75f}));
  EXPECT_EQ(coors().text, "");
  EXPECT_TRUE(readout().enabled());
  // The scale runs between the corner points, not the cursor's limits: (200 + 250) / 500 * 1000 =
  // 900. At its right limit of 242 the cursor would therefore read 984, not 1000.
  EXPECT_EQ(readout().text, "X_900\nY_900");
}

TEST_F(Map, CoordinatesRoundToThreeDigits) {
  MapMarkerScript& m = marker("NodeA");
  m.MyCoors = {12.4f, 987.5f};
  m.MyAngle = 90;
  // Selects the marker directly, without the cursor test, so the text is made from the values just
  // set. 12.4 is padded to 012; 987.5 becomes 988, which is both the upper and the even neighbour.
  m.SelectMarker();
  EXPECT_EQ(coors().text, "x_012\ny_988\na_090");
}

TEST_F(Map, ADoneNodeIsSelectedButSilent) {
  // Moves the cursor well clear, so NodeA is not selected when its status changes.
  PutCursor({200, 200, 0});
  t.Step();
  // A done node swaps its picture for the check but can still be hit by the cursor test. The
  // readout is therefore hidden even though no fix takes its place.
  marker("NodeA").SetStatus(true);
  PutCursor(marker("NodeA").transform().position());
  t.Step();
  EXPECT_TRUE(marker("NodeA").IsMarkerSelected);
  EXPECT_EQ(coors().text, "");
  EXPECT_FALSE(readout().enabled());
  EXPECT_FALSE(marker("NodeA").MyImage->enabled());
  EXPECT_TRUE(marker("NodeA").MyCheck->enabled());
}

// The cursor rests on an open node and shows its fix; the picture then completes it while the
// cursor stays there (the chart closed meanwhile). The fix must go with the marker: a done
// node shows nothing, not the figures it had while open.
TEST_F(Map, ANodeDoneWhileTheCursorRestsOnItDropsItsFix) {
  PutCursor(marker("NodeA").transform().position());
  t.Step();
  ASSERT_EQ(coors().text, "x_100\ny_200\na_045");
  marker("NodeA").SetStatus(true);
  t.Step();
  EXPECT_TRUE(marker("NodeA").IsMarkerSelected);
  EXPECT_EQ(coors().text, "");
  EXPECT_FLOAT_EQ(Get<Image>(t, "MapCoorsText").color.a, 0) << "no backing without a fix";
  EXPECT_TRUE(marker("NodeA").MyCheck->enabled());
}

// NodeA comes first in the order: moving from B straight onto A selects A and leaves B
// selected until a frame whose test reaches B without an earlier hit.
TEST_F(Map, AMarkerStaysSelectedUntilTheTestReachesItAgain) {
  // The two markers are 20 units apart on the chart, at x -200 and -180. That is beyond the reach
  // of 10, so resting on B's centre does not hit A first.
  PutCursor(marker("NodeB").transform().position());
  t.Step();
  ASSERT_TRUE(marker("NodeB").IsMarkerSelected);
  PutCursor(marker("NodeA").transform().position());
  t.Step();
  EXPECT_TRUE(marker("NodeA").IsMarkerSelected);
  EXPECT_TRUE(marker("NodeB").IsMarkerSelected);
  // Clear of both markers, so no hit ends the test early and it gets as far as B, clearing both.
  PutCursor({-240, 240, 0});
  t.Step();
  EXPECT_FALSE(marker("NodeA").IsMarkerSelected);
  EXPECT_FALSE(marker("NodeB").IsMarkerSelected);
}

TEST_F(Map, TheFixTextFollowsTheCursorAtItsOffset) {
  PutCursor({30, -40, 0});
  t.Step();
  // The offset is 20 right and 20 up of the cursor, and it is applied even when no marker is hit
  // and the text is empty.
  EXPECT_EQ(coors().transform().position(), (Vec3{50, -20, 0}));
}

TEST(SeaChart, ShadesDepthAndDrawsContoursFromTheFloorsOwnHeights) {
  test::TestEngine t;
  // A ramp from 0 m at the west edge to 40 m at the east edge.
  std::string heights;
  // Heights are fractions of the terrain's 40 m, listed west to east and row by row. Each row is
  // 0, 0.25, 0.5, 0.75, 1, which makes 0, 10, 20, 30 and 40 m.
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) heights += (heights.empty() ? "" : ",") + std::to_string(x / 4.0);
  t.Open("Chart", R"({"objects": [{"name": "Floor", "components": [{"type": "Terrain",
      "size": [100, 40, 100], "resolution": 5, "heights": [)" +
                      heights + "]}]}]}");
  const Terrain& floor = Get<Terrain>(t, "Floor");
  ChartSettings s;
  s.size = 100;
  s.contourStep = 10;
  // No grid, so its lines cannot be counted as contours below.
  s.gridStep = 0;
  const std::vector<std::uint8_t> px = DrawSeaFloor(floor, s);
  ASSERT_EQ(px.size(), 100u * 100u * 4u);
  // Four bytes a pixel, green second.
  auto green = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * 100 + x) * 4 + 1]; };
  EXPECT_LT(green(5, 50), green(95, 50)) << "deep water darker than the shallows";
  // Lines where the height crosses 10, 20 and 30 m: at x = 25, 50 and 75, the same on every row.
  int lines = 0;
  // Counts a column as a line when it is more than 20 brighter than both neighbours, which the
  // ramp's gradual shading does not reach. The range leaves out the first and last columns because
  // they lack a neighbour on one side.
  for (int x = 1; x < 99; ++x)
    if (green(x, 50) > green(x - 1, 50) + 20 && green(x, 50) > green(x + 1, 50) + 20) ++lines;
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(green(24, 10), green(24, 90));
}

// The chart is drawn when the map first begins to show (so its fade-in never shows a blank
// board), not while the dive starts, and again each time the map is fully open.
TEST(SeaChart, IsDrawnWhenTheMapFirstShowsAndAgainEachTimeItOpens) {
  test::TestEngine t;
  t.Open("Chart", R"({"objects": [
    {"name": "Floor", "components": [{"type": "Terrain", "size": [100, 10, 100], "resolution": 5}]},
    {"name": "MapCanvas", "components": [{"type": "Canvas"}, {"type": "UIGroup", "alpha": 0}],
     "children": [{"name": "MapBG", "components": [{"type": "Image"},
       {"type": "SeaChartScript", "Resolution": 64}]}]}]})");
  t.Step(3);
  SeaChartScript& chart = Get<SeaChartScript>(t, "MapBG");
  EXPECT_EQ(chart.redrawCount(), 0) << "nothing drawn while the map is shut";
  EXPECT_FALSE(Get<Image>(t, "MapBG").texture);
  UIGroup& map = Get<UIGroup>(t, "MapCanvas");
  map.alpha = 0.2f;
  t.Step();
  EXPECT_EQ(chart.redrawCount(), 1) << "drawn as the map starts to fade in";
  ASSERT_TRUE(Get<Image>(t, "MapBG").texture);
  EXPECT_EQ(Get<Image>(t, "MapBG").texture.width(), 64);
  map.alpha = 1;
  // Two frames fully open add just one drawing, so staying open does not redraw the chart every
  // frame.
  t.Step(2);
  EXPECT_EQ(chart.redrawCount(), 2) << "drawn again once open";
  map.alpha = 0;
  t.Step();
  // Goes from shut to fully open with no fade between. That counts as one drawing, not one for
  // showing and another for opening.
  map.alpha = 1;
  t.Step();
  EXPECT_EQ(chart.redrawCount(), 3) << "and at every opening after";
}

TEST(SeaChart, MarksRockWhereItStands) {
  test::TestEngine t;
  t.Open("Rock", R"({"objects": [
    {"name": "Floor", "components": [{"type": "Terrain", "size": [100, 10, 100], "resolution": 5}]},
    {"name": "Rocks", "children": [{"name": "Block", "layer": 9, "position": [20, 0, 70],
       "scale": [10, 10, 10], "components": [{"type": "MeshRenderer"}]}]}]})");
  ChartSettings s;
  s.size = 100;
  std::vector<std::uint8_t> px = DrawSeaFloor(Get<Terrain>(t, "Floor"), s);
  // DrawObstacles paints into px itself, so the bare floor is kept for comparison. Contours and
  // other floor marks are the same in both pictures and cancel out.
  const std::vector<std::uint8_t> before = px;
  DrawObstacles(*t.world().FindActive("Rocks"), Get<Terrain>(t, "Floor"), s, px);
  auto red = [&](const std::vector<std::uint8_t>& p, int x, int y) {
    return p[(static_cast<std::size_t>(y) * 100 + x) * 4];
  };
  EXPECT_GT(red(px, 20, 70), red(before, 20, 70) + 60) << "the block's centre";
  EXPECT_EQ(red(px, 60, 30), red(before, 60, 30)) << "open water untouched";
  // Floor and picture are both 100 wide, so a pixel is one unit. The block is 10 wide and centred
  // on (20, 70), so it ends at 75, five pixels short of this one.
  EXPECT_EQ(red(px, 20, 80), red(before, 20, 80)) << "beyond the block's edge and rim";
}

// With the sub's depth known, the chart shows where the hull would strike: floor rising to
// within the hull's radius of its depth is rock, and obstacles wholly below or above it are
// left off (they pass under or over the sub).
TEST(SeaChart, MarksTheFloorAndTheRocksThatReachTheHullsDepth) {
  test::TestEngine t;
  std::string heights;  // a ramp from 0 m in the west to 40 m in the east, over a base at -50
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) heights += (heights.empty() ? "" : ",") + std::to_string(x / 4.0);
  t.Open("Hull", R"({"objects": [
    {"name": "Floor", "position": [0, -50, 0], "components": [{"type": "Terrain",
       "size": [100, 40, 100], "resolution": 5, "heights": [)" +
                     heights + R"(]}]},
    {"name": "Rocks", "children": [
      {"name": "Deep", "layer": 9, "position": [20, -45, 20], "scale": [10, 8, 10],
       "components": [{"type": "MeshRenderer"}]},
      {"name": "Reaching", "layer": 9, "position": [20, -40, 70], "scale": [10, 34, 10],
       "components": [{"type": "MeshRenderer", "mesh": "cylinder"}]}]}]})");
  const Terrain& floor = Get<Terrain>(t, "Floor");
  ChartSettings open;
  open.size = 100;
  open.gridStep = 0;
  ChartSettings hull = open;
  hull.hasHull = true;
  // With the radius below, the hull fills depths from -26.5 to -23.5. Deep tops out at -45 + 4 =
  // -41 and is passed over; Reaching starts from -40 and rises at least 17, to -23, so it stands
  // in the way.
  hull.hullDepth = -25;
  hull.hullRadius = 1.5f;
  // The same floor drawn twice, differing only in the hull settings, so a difference between the
  // two is the hull's doing.
  std::vector<std::uint8_t> plain = DrawSeaFloor(floor, open), px = DrawSeaFloor(floor, hull);
  auto red = [](const std::vector<std::uint8_t>& p, int x, int y) {
    return p[(static_cast<std::size_t>(y) * 100 + x) * 4];
  };
  // The floor reaches -26.5 m at 58.75 % of the way east.
  EXPECT_GT(red(px, 80, 50), red(plain, 80, 50) + 60) << "floor in the hull's way";
  EXPECT_GT(red(px, 59, 50), red(plain, 59, 50) + 40) << "its edge";
  // The floor here is at -50 + 0.3 * 40 = -38, well under the hull's lowest point of -26.5.
  EXPECT_EQ(red(px, 30, 50), red(plain, 30, 50)) << "floor below the hull";
  // Taken after the hull's shading, so the next comparisons show what the obstacles alone add.
  const std::vector<std::uint8_t> floorOnly = px;
  DrawObstacles(*t.world().FindActive("Rocks"), floor, hull, px);
  EXPECT_EQ(red(px, 20, 20), red(floorOnly, 20, 20)) << "a rock the sub passes over";
  EXPECT_GT(red(px, 20, 70), red(floorOnly, 20, 70) + 60) << "a column up through the hull's depth";
  // Without the depth, every rock is charted as before.
  DrawObstacles(*t.world().FindActive("Rocks"), floor, open, plain);
  // floorOnly was drawn with the hull known, yet still serves as the bare floor here: at column 20
  // the floor is at -42, too deep for the hull to change its colour.
  EXPECT_GT(red(plain, 20, 20), red(floorOnly, 20, 20) + 60);
}

// The chart reads the floor's height where the hull meets it: on the triangles the floor is
// collided with, not smoothed between its samples. One cell rising to 100 m at a single corner
// is flat along the cut's near side; a smoothed reading would put 25 m of rock at its middle.
TEST(SeaChart, ReadsTheFloorOnTheTrianglesThePhysicsCollidesWith) {
  test::TestEngine t;
  t.Open("Corner", R"({"objects": [{"name": "Floor", "components": [{"type": "Terrain",
       "size": [100, 100, 100], "resolution": 2, "heights": [0, 0, 0, 1]}]}]})");
  const Terrain& floor = Get<Terrain>(t, "Floor");
  ChartSettings open;
  open.size = 100;
  open.gridStep = 0;
  ChartSettings hull = open;
  hull.hasHull = true;
  hull.hullDepth = 11;  // floor above 10 m is in the hull's way
  hull.hullRadius = 1;
  const std::vector<std::uint8_t> plain = DrawSeaFloor(floor, open), px = DrawSeaFloor(floor, hull);
  auto red = [](const std::vector<std::uint8_t>& p, int x, int y) {
    return p[(static_cast<std::size_t>(y) * 100 + x) * 4];
  };
  struct Spot {
    int x, y;
    bool rock;
    const char* where;
  };
  const Spot spots[] = {
      {49, 49, false, "the cell's middle, on the cut: 0 m (smoothed, 25 m)"},
      {20, 80, false, "north-west, beside the cut: 1 m (smoothed, 16 m)"},
      {90, 90, true, "the high corner: 81 m"},
      {10, 10, false, "the low corner: 0 m"},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.where);
    const float x = (static_cast<float>(s.x) + 0.5f), z = (static_cast<float>(s.y) + 0.5f);
    EXPECT_EQ(floor.SampleHeight({x, 0, z}) > 10, s.rock) << "the floor's own height";
    if (s.rock)
      EXPECT_GT(red(px, s.x, s.y), red(plain, s.x, s.y) + 40);
    else
      EXPECT_EQ(red(px, s.x, s.y), red(plain, s.x, s.y));
  }
}

// The game's own chart: its axes, the nodes' fixes and the nav panel count in chart units, so
// the cursor must too. Resting it on the vessel reads what the nav panel shows.
TEST(GameChart, TheCursorOnTheVesselReadsTheNavPanelsFix) {
  test::TestEngine t{0.02f};
  WorldControl(t.world()).LoadSceneNow("MainScene");
  t.Step(5);
  const std::string path = "PlayerUI/MapCanvas/MapBG/";
  SceneObject& cursor = *t.world().FindIncludingInactive(path + "MapCursor");
  const SceneObject& vessel = *t.world().FindIncludingInactive(path + "VesselLayer/VesselMarker");
  // The marker and the cursor have different parents, so the world position is copied; a local one
  // could mean a different place.
  cursor.transform().setPosition(vessel.transform().position());
  t.Step();
  // std::stof throws if the panel's text does not start with a number, so an unfilled panel fails
  // the test instead of reading as 0.
  auto nav = [&](const char* name) {
    return std::stof(t.world()
                         .FindIncludingInactive(std::string("Cabin/Console/NavPanel/") + name)
                         ->GetComponent<TextElement>()
                         ->text);
  };
  const std::string readout = t.world()
                                  .FindIncludingInactive(path + "MapCursor/Readout")
                                  ->GetComponent<TextElement>()
                                  ->text;
  int x = -1, y = -1;
  // Both numbers must be read before they are compared. If the readout's layout changes, the test
  // stops here and prints the text.
  ASSERT_EQ(std::sscanf(readout.c_str(), "X_%d\nY_%d", &x, &y), 2) << readout;
  // The readout is rounded to a whole number, so it may differ slightly from the panel even when
  // both are right.
  EXPECT_NEAR(x, nav("X"), 1.0f) << readout;
  EXPECT_NEAR(y, nav("Y"), 1.0f) << readout;
}

}  // namespace
}  // namespace hadal
