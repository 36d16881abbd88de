// The survey instruments in the window, on the real game scene: the open chart shows the sea
// floor and the node markers where the nodes are, and the open terminal shows its header.
#include "engine/core/WorldControl.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeScript.h"
#include "game/mission/TerminalComputerScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIGroup.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

class MissionRender : public RenderTest {
 protected:
  static constexpr int kW = 640, kH = 360;
  void SetUp() override {
    OpenWindow(kW, kH);
    WorldControl(world()).LoadSceneNow("MainScene");
    Shot(2);
    // Past the opening fade.
    Group("FirstFade").alpha = 0;
  }
  UIGroup& Group(const char* object) {
    return *world().FindIncludingInactive(object)->GetComponent<UIGroup>();
  }
  // Where a screen-canvas element's centre lands in the frame, in pixels from the bottom left.
  Vec2 PixelOf(const SceneObject& element) {
    const Canvas* canvas = world().FindActive("MapCanvas")->GetComponent<Canvas>();
    const float scale = canvas->ScaleFor({kW, kH});
    const Vec3 p = element.transform().position();
    return {kW / 2.0f + p.x * scale, kH / 2.0f + p.y * scale};
  }
};

TEST_F(MissionRender, TheOpenChartShowsTheSeaFloorAndTheMarkersWhereTheNodesAre) {
  Group("MapCanvas").alpha = 1;
  const Image8 open = Shot(3);
  Keep(open, "chart");
  // The chart: shaded water with contour lines, not one flat colour.
  const Vec2 centre = PixelOf(*world().FindActive("MapBG"));
  int lit = 0;
  for (int y = -100; y <= 100; y += 10)
    for (int x = -100; x <= 100; x += 10)
      if (PixelAt(open, static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y).g > 40)
        ++lit;
  EXPECT_GT(lit, 100) << "sea floor drawn";

  world().FindActive("NodeMarkersWrapper")->SetActive(false);
  const Image8 bare = Shot(2);
  Keep(bare, "chart-without-markers");
  for (int i = 1; i <= 8; ++i) {
    const std::string node = "SurveyNodes/SurveyNode" + std::to_string(i);
    const Vec2 at =
        PixelOf(world().FindActive(node)->GetComponent<NodeScript>()->MyMarker->object());
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    int changed = 0;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        const Rgb a = PixelAt(open, x + dx, y + dy), b = PixelAt(bare, x + dx, y + dy);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
      }
    EXPECT_GT(changed, 10) << node << " has its marker on the chart";
  }
  // Away from every marker the two pictures agree.
  const Rgb a =
      MeanAround(open, static_cast<int>(centre.x) - 120, static_cast<int>(centre.y) + 120, 4);
  const Rgb b =
      MeanAround(bare, static_cast<int>(centre.x) - 120, static_cast<int>(centre.y) + 120, 4);
  EXPECT_LE(std::abs(a.g - b.g), 2);
}

TEST_F(MissionRender, TheOpenTerminalShowsItsHeader) {
  const Image8 closed = Shot(2);
  world()
      .FindActive("CabinTerminal/TerminalComputer")
      ->GetComponent<TerminalComputerScript>()
      ->DoInteraction();
  const Image8 open = Shot(3);
  Keep(open, "terminal");
  // The header's first line sits at the top left of the screen area: phosphor-green text.
  const SceneObject& output = *world().FindActive("TerminalCanvas/Screen/Output");
  const Vec2 at = PixelOf(output);
  const Canvas* canvas = world().FindActive("TerminalCanvas")->GetComponent<Canvas>();
  const float scale = canvas->ScaleFor({kW, kH});
  const int x0 = static_cast<int>(at.x - 470 * scale), x1 = static_cast<int>(at.x - 100 * scale);
  const int y1 = static_cast<int>(at.y + 155 * scale), y0 = static_cast<int>(at.y + 95 * scale);
  auto green = [](const Image8& img, int ax, int ay, int bx, int by) {
    int n = 0;
    for (int y = ay; y < by; ++y)
      for (int x = ax; x < bx; ++x) {
        const Rgb p = PixelAt(img, x, y);
        if (p.g > 150 && p.g > p.r + 40) ++n;
      }
    return n;
  };
  EXPECT_GT(green(open, x0, y0, x1, y1), 40) << "header text drawn";
  EXPECT_EQ(green(closed, x0, y0, x1, y1), 0);
  EXPECT_GE(app->renderer().lastFrame().textsDrawn, 40) << "key labels, header and query line";
}

}  // namespace
}  // namespace hadal::test
