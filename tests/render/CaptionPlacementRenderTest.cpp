// From the pilot's seat, looking ahead as a dive starts, the captions and the first hints lie
// where no instrument is: they never hide a readout, a gauge, the monitor or a control's label,
// on a wide, a 16:9 or a squarer window. The death screen leaves the caption of what killed
// the player readable.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/WorldControl.h"
#include "engine/ui/UiLayout.h"
#include "game/common/CaptionScript.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(Vec2 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool OnScreen(float w, float h) const { return x1 > 0 && y1 > 0 && x0 < w && y0 < h; }
};

struct WindowCase {
  int width, height;
};

class CaptionPlacement : public RenderTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    OpenWindow(GetParam().width, GetParam().height);
    WorldControl(world()).LoadSceneNow("MainScene");
    Shot(2);
  }
  Vec2 Size() const {
    return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  }
  // The screen boxes of every instrument: each text of the cabin's panels (readouts, legends,
  // the plates' labels) and the monitor and the sensor dial.
  std::vector<std::pair<std::string, Box>> Instruments() {
    std::vector<std::pair<std::string, Box>> out;
    const Transform& eye = world().FindActive("PlayerCamera")->transform();
    auto add = [&](const std::string& name, const Transform& t, UiRect r) {
      Box b;
      for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                     Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec3 p = t.TransformPoint({c.x, c.y, 0});
        if (Dot(p - eye.position(), eye.forward()) <= 0) return;  // behind the eye
        b.Add(ScreenOf("PlayerCamera", p));
      }
      if (b.OnScreen(Size().x, Size().y)) out.push_back({name, b});
    };
    for (const UiCanvasLayout& canvas : UiLayout::Build(world(), Size())) {
      if (!canvas.canvas->isWorldSpace() || canvas.canvas->object().path().rfind("Cabin/", 0))
        continue;
      for (const UiNode& n : canvas.nodes) {
        const TextElement* text = n.object->GetComponent<TextElement>();
        if (!text || text->text.empty()) continue;
        // The text's box in canvas units; the canvas's transform takes it into the cabin.
        Box units;
        const UiRect r = n.rect;
        for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                       Vec2{r.x + r.width, r.y + r.height}})
          units.Add(n.toCanvas.Apply(c));
        add(n.object->path(), canvas.canvas->transform(),
            {units.x0, units.y0, units.x1 - units.x0, units.y1 - units.y0});
      }
    }
    for (const char* mesh : {"Cabin/Console/Monitor", "Cabin/Console/CompassDial"})
      add(mesh, world().FindIncludingInactive(mesh)->transform(), {-0.5f, -0.5f, 1, 1});
    return out;
  }
  // The pixel box of a screen text element.
  Box ScreenBox(const std::string& path) {
    for (const UiCanvasLayout& canvas : UiLayout::Build(world(), Size()))
      for (const UiNode& n : canvas.nodes) {
        if (n.object->path() != path) continue;
        Box b;
        const UiRect r = n.rect;
        for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                       Vec2{r.x + r.width, r.y + r.height}})
          b.Add(n.toCanvas.Apply(c) * canvas.scale);
        return b;
      }
    ADD_FAILURE() << "no " << path;
    return {};
  }
};

TEST_P(CaptionPlacement, CaptionsAndHintsLeaveEveryInstrumentInSight) {
  // The two longest lines of captions, and the start's hints, as the radio speaks.
  auto& captions =
      *world().FindIncludingInactive("PlayerUI/Captions")->GetComponent<CaptionScript>();
  captions.Say("RADIO: Photograph every node on the chart, on the heading it asks.", 30);
  captions.Say("[Something knocks on the hull, port side]", 30);
  world().FindIncludingInactive("PlayerUI/Tutorial")->GetComponent<UIGroup>()->alpha = 1;
  world().FindIncludingInactive("FirstFade")->GetComponent<UIGroup>()->alpha = 0;
  Keep(Shot(2), "seat");
  const auto instruments = Instruments();
  ASSERT_GE(instruments.size(), 6u) << "the seat looks at the console";
  for (const char* overlay : {"PlayerUI/Captions/Line", "PlayerUI/Tutorial/Text"}) {
    const Box text = ScreenBox(overlay);
    EXPECT_TRUE(text.OnScreen(Size().x, Size().y)) << overlay;
    for (const auto& [name, box] : instruments)
      EXPECT_FALSE(text.Overlaps(box)) << overlay << " covers " << name << " (" << box.x0 << ", "
                                       << box.y0 << ") to (" << box.x1 << ", " << box.y1 << ")";
  }
}

TEST_P(CaptionPlacement, TheDeathScreenLeavesTheCaptionReadable) {
  // The breach's caption says what killed the player: the death screen's dark backdrop must
  // not lie over it.
  world().FindIncludingInactive("FirstFade")->GetComponent<UIGroup>()->alpha = 0;
  auto& captions =
      *world().FindIncludingInactive("PlayerUI/Captions")->GetComponent<CaptionScript>();
  captions.Say("[The hull strikes rock and gives way]", 30);
  world().FindActive("DeadScreen")->GetComponent<UIGroup>()->alpha = 1;
  const Image8 shot = Shot(2);
  Keep(shot, "dead");
  const Box line = ScreenBox("PlayerUI/Captions/Line");
  EXPECT_GT(BrightPixels(shot, static_cast<int>(line.x0), static_cast<int>(line.y0),
                         static_cast<int>(line.x1), static_cast<int>(line.y1), 170),
            150)
      << "the caption is drawn under the death screen";
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionPlacement,
                         ::testing::Values(WindowCase{1280, 720}, WindowCase{960, 720},
                                           WindowCase{1600, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace hadal::test
