// The layout kept from frame to frame: after any change game code makes to its UI (a field
// written directly, an object shown, hidden, made, destroyed or moved, a text changed or a
// component switched off), the next frame's layout is the one a fresh build gives, and what
// it draws follows; with no change, it is not built again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/render/FramePlan.h"
#include "engine/ui/UiLayoutCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// A screen canvas under a faded holder, with a panel group, a text, a hidden badge, and a
// world-space readout.
constexpr const char* kScene = R"({"objects": [
  {"name": "Holder", "components": [{"type": "UIGroup", "alpha": 0.9}], "children": [
    {"name": "Hud", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
      {"name": "Panel", "components": [{"type": "UIGroup", "alpha": 0.5},
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
         "sizeDelta": [0, 0]}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [200, 40]},
          {"type": "TextElement", "text": "DEPTH"}]},
        {"name": "Badge", "active": false, "components": [
          {"type": "RectTransform", "sizeDelta": [30, 30]}, {"type": "Image"}]}]}]}]},
  {"name": "Menu", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [
    {"name": "Title", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
      {"type": "TextElement", "text": "SURVEY"}]}]},
  {"name": "Readout", "components": [{"type": "Canvas", "renderMode": "world"},
    {"type": "RectTransform", "sizeDelta": [400, 100]}], "children": [
    {"name": "Digits", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
       "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "TextElement", "text": "052.89"}]}]}
]})";

void ExpectSameLayout(const std::vector<UiCanvasLayout>& kept,
                      const std::vector<UiCanvasLayout>& fresh) {
  ASSERT_EQ(kept.size(), fresh.size());
  for (std::size_t c = 0; c < kept.size(); ++c) {
    EXPECT_EQ(kept[c].canvas, fresh[c].canvas) << "canvas " << c;
    EXPECT_EQ(kept[c].scale, fresh[c].scale) << "canvas " << c;
    EXPECT_EQ(kept[c].rect, fresh[c].rect) << "canvas " << c;
    ASSERT_EQ(kept[c].nodes.size(), fresh[c].nodes.size()) << "canvas " << c;
    for (std::size_t n = 0; n < kept[c].nodes.size(); ++n) {
      const UiNode &a = kept[c].nodes[n], &b = fresh[c].nodes[n];
      const std::string where = b.object->path();
      EXPECT_EQ(a.object, b.object) << where;
      EXPECT_EQ(a.rect, b.rect) << where;
      EXPECT_EQ(a.alpha, b.alpha) << where;
      EXPECT_EQ(a.interactable, b.interactable) << where;
      EXPECT_EQ(a.blocksRaycasts, b.blocksRaycasts) << where;
      const Vec2 pa = a.toCanvas.Apply({1, 1}), pb = b.toCanvas.Apply({1, 1});
      EXPECT_EQ(pa.x, pb.x) << where;
      EXPECT_EQ(pa.y, pb.y) << where;
    }
  }
}

struct ChangeCase {
  const char* name;
  std::function<void(World&)> change;
  bool step = false;  // the change takes effect at the end of a frame (a destruction)
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
T& On(World& w, const char* path) {
  return *w.FindIncludingInactive(path)->GetComponent<T>();
}

class KeptLayout : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(KeptLayout, AChangeShowsOnTheNextFrame) {
  test::TestEngine t;
  t.Open("K", kScene);
  UiLayoutCache cache;
  const Vec2 screen{1280, 720};
  const auto before = cache.Get(t.world(), screen);
  ASSERT_EQ(cache.builds(), 1);
  GetParam().change(t.world());
  if (GetParam().step) t.Step();
  const auto after = cache.Get(t.world(), screen);
  EXPECT_EQ(cache.builds(), 2) << "the change was not noticed";
  ExpectSameLayout(*after, UiLayout::Build(t.world(), screen));
  // The layout handed out before the change stays whole for whoever still draws from it.
  EXPECT_FALSE(before->empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptLayout,
    ::testing::Values(
        ChangeCase{"groupAlpha", [](World& w) { On<UIGroup>(w, "Holder/Hud/Panel").alpha = 1; }},
        ChangeCase{"groupAboveTheCanvas", [](World& w) { On<UIGroup>(w, "Holder").alpha = 0; }},
        ChangeCase{"groupInteractable",
                   [](World& w) { On<UIGroup>(w, "Holder/Hud/Panel").interactable = false; }},
        ChangeCase{"groupBlocking",
                   [](World& w) { On<UIGroup>(w, "Holder/Hud/Panel").blocksRaycasts = false; }},
        ChangeCase{"groupIgnoresParents",
                   [](World& w) { On<UIGroup>(w, "Holder/Hud/Panel").ignoreParentGroups = true; }},
        ChangeCase{"rectSize",
                   [](World& w) {
                     On<RectTransform>(w, "Holder/Hud/Panel/Label").sizeDelta = {10, 10};
                   }},
        ChangeCase{"rectAnchors",
                   [](World& w) {
                     On<RectTransform>(w, "Holder/Hud/Panel").anchorMax = {1, 1};
                   }},
        ChangeCase{"rectPivot",
                   [](World& w) {
                     On<RectTransform>(w, "Holder/Hud/Panel/Label").pivot = {0, 0};
                   }},
        ChangeCase{"worldCanvasSize",
                   [](World& w) {
                     On<RectTransform>(w, "Readout").sizeDelta = {800, 100};
                   }},
        ChangeCase{
            "moved",
            [](World& w) {
              w.FindActive("Holder/Hud/Panel/Label")->transform().setLocalPosition({5, 6, 0});
            }},
        ChangeCase{
            "turned",
            [](World& w) {
              w.FindActive("Holder/Hud/Panel/Label")->transform().setLocalEulerAngles({0, 0, 30});
            }},
        ChangeCase{"rescaled",
                   [](World& w) {
                     w.FindActive("Holder/Hud/Panel")->transform().setLocalScale({2, 2, 1});
                   }},
        ChangeCase{
            "shown",
            [](World& w) { w.FindIncludingInactive("Holder/Hud/Panel/Badge")->SetActive(true); }},
        ChangeCase{"hidden",
                   [](World& w) { w.FindActive("Holder/Hud/Panel/Label")->SetActive(false); }},
        ChangeCase{"made",
                   [](World& w) {
                     w.CreateObject("Extra", w.FindActive("Holder/Hud/Panel"))
                         .AddComponent<RectTransform>();
                   }},
        ChangeCase{"groupAdded",
                   [](World& w) {
                     w.FindActive("Holder/Hud/Panel/Label")->AddComponent<UIGroup>().alpha = 0;
                   }},
        ChangeCase{"destroyed",
                   [](World& w) { w.Destroy(*w.FindActive("Holder/Hud/Panel/Label")); }, true},
        ChangeCase{"groupDestroyed",
                   [](World& w) { w.Destroy(On<UIGroup>(w, "Holder/Hud/Panel")); }, true},
        ChangeCase{"reparented",
                   [](World& w) {
                     w.FindActive("Menu/Title")->SetParent(w.FindActive("Holder/Hud/Panel"));
                   }},
        ChangeCase{"canvasOff", [](World& w) { On<Canvas>(w, "Menu").setEnabled(false); }},
        ChangeCase{"canvasOrder", [](World& w) { On<Canvas>(w, "Menu").sortOrder = 0; }},
        ChangeCase{"canvasMatch", [](World& w) { On<Canvas>(w, "Menu").matchWidthOrHeight = 1; }},
        ChangeCase{"canvasMode",
                   [](World& w) { On<Canvas>(w, "Readout").renderMode = CanvasMode::Screen; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeptLayoutScreen, ANewScreenSizeLaysOutAgain) {
  test::TestEngine t;
  t.Open("K", kScene);
  UiLayoutCache cache;
  cache.Get(t.world(), {1280, 720});
  const auto after = cache.Get(t.world(), {1920, 1080});
  EXPECT_EQ(cache.builds(), 2);
  ExpectSameLayout(*after, UiLayout::Build(t.world(), {1920, 1080}));
}

// Frames in which nothing the layout reads changes build nothing, though the game runs and
// writes its fields again with the values they hold (a fade that has ended sets its alpha each
// frame), and the texts change: a text is drawn from its element, not from the layout.
TEST(KeptLayoutScreen, FramesWithoutAChangeBuildNothing) {
  test::TestEngine t;
  t.Open("K", kScene);
  UiLayoutCache cache;
  const auto first = cache.Get(t.world(), {1280, 720});
  for (int i = 0; i < 5; ++i) {
    t.Step();
    On<TextElement>(t.world(), "Readout/Digits").text = std::to_string(i);
    On<UIGroup>(t.world(), "Holder/Hud/Panel").alpha = 0.5f;
    EXPECT_EQ(cache.Get(t.world(), {1280, 720}).get(), first.get()) << "frame " << i;
  }
  EXPECT_EQ(cache.builds(), 1);
}

// What a frame draws follows a text or a switch that the layout itself does not hold: the
// plan made from the kept layout counts what a fresh one counts.
TEST(KeptLayoutScreen, TextsAndSwitchesShowThroughTheKeptLayout) {
  test::TestEngine t;
  t.Open("K", kScene);
  UiLayoutCache cache;
  struct Step {
    const char* what;
    std::function<void(World&)> change;
    int texts;
  };
  const Step steps[] = {
      {"as loaded", [](World&) {}, 2},
      {"a text emptied", [](World& w) { On<TextElement>(w, "Menu/Title").text.clear(); }, 1},
      {"a text written", [](World& w) { On<TextElement>(w, "Menu/Title").text = "DIVE"; }, 2},
      {"a text switched off",
       [](World& w) { On<TextElement>(w, "Holder/Hud/Panel/Label").setEnabled(false); }, 1},
      {"a text switched on",
       [](World& w) { On<TextElement>(w, "Holder/Hud/Panel/Label").setEnabled(true); }, 2},
      {"a panel faded out", [](World& w) { On<UIGroup>(w, "Holder/Hud/Panel").alpha = 0; }, 1},
  };
  for (const Step& s : steps) {
    s.change(t.world());
    FrameReport kept, fresh;
    CountFrame(PlanFrame(t.world(), {1280, 720}, cache), kept);
    CountFrame(PlanFrame(t.world(), {1280, 720}), fresh);
    EXPECT_EQ(kept.textsDrawn, s.texts) << s.what;
    EXPECT_EQ(kept.textsDrawn, fresh.textsDrawn) << s.what;
    EXPECT_EQ(kept.imagesDrawn, fresh.imagesDrawn) << s.what;
  }
}

}  // namespace
}  // namespace hadal
