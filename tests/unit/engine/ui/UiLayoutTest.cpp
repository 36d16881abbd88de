// Where UI elements land: anchors, pivots and sizes inside the parent, canvases scaled with
// the window, and the alpha, interactable and blocking rules of nested UI groups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGroup.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// The screen corners of an element in screen pixels: lower-left and upper-right.
struct Corners {
  // With y growing upwards, lo is the lower-left corner as long as the element is not turned and
  // its scale is positive, which holds for the cases here.
  Vec2 lo, hi;
};

// Takes an element's rectangle from its own space through toCanvas into canvas units, then
// multiplies by the canvas scale to get pixels. At scale 1.5, a box of 100 units comes out 150
// pixels wide.
Corners ScreenCorners(const UiCanvasLayout& layout, const SceneObject& o) {
  for (const UiNode& n : layout.nodes)
    if (n.object == &o) {
      const Vec2 a = n.toCanvas.Apply({n.rect.x, n.rect.y}) * layout.scale;
      const Vec2 b =
          n.toCanvas.Apply({n.rect.x + n.rect.width, n.rect.y + n.rect.height}) * layout.scale;
      return {a, b};
    }
  // Records the failure without stopping the test, so a value still has to be returned; the zero
  // corners only serve that purpose.
  ADD_FAILURE() << "not laid out: " << o.path();
  return {};
}

struct PlaceCase {
  const char* name;
  const char* rect;   // the element's RectTransform fields
  // Comes right after the name in the scene text, so it is either empty or starts with its own
  // comma.
  const char* extra;  // the object's own fields (position, scale)
  // For "centred", the anchor is the middle of the 640 x 720 panel, (320, 360), and a size of 100
  // x 50 around it gives (270, 335) to (370, 385).
  Corners expected;   // at 1280 x 720 on a 1280 x 720 reference
};

class ElementPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ElementPlace, LandsWhereItsAnchorsAndPivotSay) {
  test::TestEngine t;
  // The panel's pivot is its lower-left corner while the element under test usually keeps the
  // default one, so a mix-up of the two would shift the results.
  const std::string scene = std::string(R"({"objects": [{"name": "Canvas", "components": [
      {"type": "Canvas"}], "children": [{"name": "Panel", "components": [{"type": "RectTransform",
      "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0], "pivot": [0, 0]}],
      "children": [{"name": "E")") +
                            GetParam().extra + R"(, "components": [{"type": "RectTransform", )" +
                            GetParam().rect + "}]}]}]}]}";
  t.Open("L", scene);
  const auto layouts = UiLayout::Build(t.world(), {1280, 720});
  ASSERT_EQ(layouts.size(), 1u);
  const Corners c = ScreenCorners(layouts[0], *t.world().FindActive("Canvas/Panel/E"));
  // When the anchors span the panel, sizeDelta is added to the panel's size: -40 and -20 leave 600
  // x 700, which is (20, 10) to (620, 710). Scaling works about the pivot: with the pivot at (640,
  // 0), 100 x 100 scaled by 2 and 0.5 covers (440, 0) to (640, 50).
  EXPECT_NEAR(c.lo.x, GetParam().expected.lo.x, 1e-3f);
  EXPECT_NEAR(c.lo.y, GetParam().expected.lo.y, 1e-3f);
  EXPECT_NEAR(c.hi.x, GetParam().expected.hi.x, 1e-3f);
  EXPECT_NEAR(c.hi.y, GetParam().expected.hi.y, 1e-3f);
}

// The panel is the left half of the screen: (0, 0) to (640, 720).
INSTANTIATE_TEST_SUITE_P(
    Rects, ElementPlace,
    ::testing::Values(
        PlaceCase{"centred", R"("sizeDelta": [100, 50])", "", {{270, 335}, {370, 385}}},
        PlaceCase{"moved",
                  R"("sizeDelta": [100, 50])",
                  R"(, "position": [10, -20, 0])",
                  {{280, 315}, {380, 365}}},
        PlaceCase{
            "topLeftCorner",
            R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 100])",
            "",
            {{0, 620}, {200, 720}}},
        PlaceCase{"stretchedWithMargins",
                  R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -20])",
                  "",
                  {{20, 10}, {620, 710}}},
        PlaceCase{
            "scaledAboutPivot",
            R"("anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [100, 100])",
            R"(, "scale": [2, 0.5, 1])",
            {{440, 0}, {640, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScale, ScreenCanvasScalesWithTheWindow) {
  test::TestEngine t;
  t.Open("L", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas",
      "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}], "children": [
      {"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
         "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 100]}]}]}]})");
  const auto layouts = UiLayout::Build(t.world(), {1920, 1080});
  // A match of 1 takes the height's ratio, 1080 / 720 = 1.5.
  EXPECT_FLOAT_EQ(layouts[0].scale, 1.5f);
  const Corners c = ScreenCorners(layouts[0], *t.world().FindActive("Canvas/Box"));
  // The box hangs from the upper-right corner, and its 100 units become 150 pixels at this scale.
  EXPECT_NEAR(c.lo.x, 1920 - 150, 1e-2f);
  EXPECT_NEAR(c.hi.y, 1080, 1e-2f);
  // The element's own size stays in canvas units and does not grow with the window.
  EXPECT_NEAR(t.world().FindActive("Canvas/Box")->GetComponent<RectTransform>()->size().x, 100,
              1e-4f);
}

// A canvas that fits the whole of its reference rectangle on screen: its corners stay inside
// the screen at every size and shape, where the blend of the two ratios cuts a wide or a tall
// screen's edges off.
TEST(CanvasScale, AFitWholeCanvasKeepsItsReferenceRectangleOnScreen) {
  struct Case {
    Vec2 screen;
    // The square root of the width ratio times the height ratio. For 844 x 390 these are about
    // 0.659 and 0.542, which gives about 0.598.
    float blended;  // the default blend's scale, for contrast
    // The smaller of the two ratios, so the tighter side decides: the height for 844 x 390, the
    // width for 1024 x 768.
    float fit;
  };
  const Case cases[] = {{{640, 360}, 0.5f, 0.5f},
                        {{844, 390}, std::sqrt(844.0f / 1280 * 390.0f / 720), 390.0f / 720},
                        {{1024, 768}, std::sqrt(0.8f * 768.0f / 720), 0.8f},
                        {{1280, 633}, std::sqrt(633.0f / 720), 633.0f / 720}};
  for (const Case& c : cases) {
    // The canvas belongs to no scene; the scale follows from its own fields and the screen size,
    // here with the default reference of 1280 x 720.
    Canvas canvas;
    EXPECT_NEAR(canvas.ScaleFor(c.screen), c.blended, 1e-4f) << c.screen.x << "x" << c.screen.y;
    canvas.fitWhole = true;
    const float s = canvas.ScaleFor(c.screen);
    EXPECT_NEAR(s, c.fit, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // This and the next check are what the blend fails: at 844 x 390 its 0.598 would make the 720
    // units about 430 pixels high, while the fitted scale gives exactly 390.
    EXPECT_LE(1280 * s, c.screen.x + 1e-3f);
    EXPECT_LE(720 * s, c.screen.y + 1e-3f);
  }
}

TEST(CanvasScale, AWorldCanvasTakesItsOwnSize) {
  test::TestEngine t;
  t.Open("L", R"({"objects": [{"name": "Readout", "components": [{"type": "Canvas",
      "renderMode": "world"}, {"type": "RectTransform", "sizeDelta": [400, 100]}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
         "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]})");
  const auto layouts = UiLayout::Build(t.world(), {1280, 720});
  // The screen size given to Build plays no part here. The rectangle is the canvas's own 400 x 100
  // laid about its centre, hence the corner at (-200, -50).
  EXPECT_EQ(layouts[0].rect, (UiRect{-200, -50, 400, 100}));
  EXPECT_FLOAT_EQ(t.world().FindActive("Readout/Text")->GetComponent<RectTransform>()->size().x,
                  400);
}

// ---- UI groups ----

struct GroupCase {
  const char* name;
  // The three parts are separated by bars and keep their places, so an empty part still counts:
  // "||" means no group on any of the three.
  const char* groups;  // UIGroup fields of Outer, Inner, Leaf (empty: no group there)
  float alpha;         // of the leaf's node
  bool interactable;
  bool blocks;
};

class GroupRules : public ::testing::TestWithParam<GroupCase> {};

// Without fields the list of components stays empty, so the object has no group at all, which is a
// different case from a group with default values.
std::string GroupComponent(const std::string& fields) {
  return fields.empty() ? "" : R"({"type": "UIGroup", )" + fields + "}";
}

TEST_P(GroupRules, NestedGroupsCombine) {
  // "a|b|c" gives the fields of the three groups.
  std::vector<std::string> parts;
  std::string g = GetParam().groups, cur;
  for (char ch : g) {
    if (ch == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  // The last part has no bar after it, so it is added here; this also keeps an empty last part, as
  // in the case where Leaf has no group.
  parts.push_back(cur);
  ASSERT_EQ(parts.size(), 3u);
  test::TestEngine t;
  t.Open("G", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Outer", "components": [)" +
                  GroupComponent(parts[0]) +
                  R"(], "children": [{"name": "Inner", "components": [)" +
                  GroupComponent(parts[1]) + R"(], "children": [{"name": "Leaf", "components": [)" +
                  GroupComponent(parts[2]) + "]}]}]}]}]}");
  const auto layouts = UiLayout::Build(t.world(), {1280, 720});
  const SceneObject* leaf = t.world().FindActive("Canvas/Outer/Inner/Leaf");
  for (const UiNode& n : layouts[0].nodes)
    if (n.object == leaf) {
      EXPECT_NEAR(n.alpha, GetParam().alpha, 1e-5f);
      EXPECT_EQ(n.interactable, GetParam().interactable);
      EXPECT_EQ(n.blocksRaycasts, GetParam().blocks);
      // Leaf has its own group only in some cases. Where it does, the group's own answers must
      // agree with what the layout worked out for the node.
      if (const UIGroup* own = leaf->GetComponent<UIGroup>()) {
        EXPECT_NEAR(own->EffectiveAlpha(), GetParam().alpha, 1e-5f);
        EXPECT_EQ(own->EffectivelyInteractable(), GetParam().interactable);
      }
      // Leaving at the match means the failure below is reached only when no node belongs to the
      // leaf.
      return;
    }
  FAIL() << "leaf not laid out";
}

// Alphas multiply down the tree: 0.5 * 0.5 * 0.8 = 0.2. A group that ignores its parents drops
// Outer's 0 and its interactable flag, leaving 0.5 * 0.5 = 0.25. An alpha of 3 counts as 1 before
// it is multiplied, so the leaf gets 0.5. A leaf faded to 0 is still laid out, interactable and
// blocking.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupRules,
    ::testing::Values(
        GroupCase{"none", "||", 1, true, true},
        GroupCase{"alphasMultiply", R"("alpha": 0.5|"alpha": 0.5|"alpha": 0.8)", 0.2f, true, true},
        GroupCase{"outerHiddenHidesAll", R"("alpha": 0|"alpha": 1|)", 0, true, true},
        GroupCase{
            "ignoreParentsStartsAfresh",
            R"("alpha": 0, "interactable": false|"alpha": 0.5, "ignoreParentGroups": true|"alpha": 0.5)",
            0.25f, true, true},
        GroupCase{"notInteractableAbove", R"("interactable": false||)", 1, false, true},
        GroupCase{"notBlockingAbove", R"(|"blocksRaycasts": false|"alpha": 0.3)", 0.3f, true,
                  false},
        GroupCase{"alphaClampedToOne", R"("alpha": 3||"alpha": 0.5)", 0.5f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hadal
