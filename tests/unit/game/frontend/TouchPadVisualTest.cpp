// The drawing of a touch pad: at rest where the scene puts it, dim; under a finger the ring sits
// where the finger came down and the knob under the finger, a stick's knob never farther out
// than the stick reads (its radius), and the ring as wide as that reach on screen.
#include <gtest/gtest.h>

#include <ostream>

#include "game/common/HideWhileOpen.h"
#include "game/frontend/TouchPadVisual.h"
#include "platform/ui/UIGroup.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

const char* kScene = R"({"objects": [
  {"name": "Pads", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [{"type": "TouchPad", "control": "MoveStick", "stickRadius": 100}]},
    {"name": "Look", "components": [{"type": "TouchPad", "control": "LookPad"}]},
    {"name": "Visual", "components": [
      {"type": "TouchPadVisual", "ring": "Pads/Visual/Ring", "knob": "Pads/Visual/Knob",
       "restAt": [0.2, 0.3], "restAlpha": 0.2, "touchedAlpha": 0.6}], "children": [
      {"name": "Ring", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
  {"name": "Chart", "components": [{"type": "UIGroup", "alpha": 0}]},
  {"name": "Use", "components": [{"type": "UIGroup", "alpha": 0.8},
    {"type": "HideWhileOpen", "panel": "Chart"}]}
]})";

struct Case {
  const char* name;
  const char* pad;
  bool touched;
  Vec2 start, finger;
  Vec2 ringAt, knobAt;  // fractions of the 1000 x 500 screen
  float alpha;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class TouchPadVisualPlaces : public ::testing::TestWithParam<Case> {};

TEST_P(TouchPadVisualPlaces, RingAndKnob) {
  const Case& c = GetParam();
  test::TestEngine t;
  t.Open("Pads", kScene);
  auto* visual = t.world().FindActive("Pads/Visual")->GetComponent<TouchPadVisual>();
  visual->pad.reset(t.world().FindActive(std::string("Pads/") + c.pad)->GetComponent<TouchPad>());
  visual->Place(c.touched, c.start, c.finger, {1000, 500});
  for (const char* part : {"Ring", "Knob"}) {
    SceneObject* o = t.world().FindActive(std::string("Pads/Visual/") + part);
    const auto* r = o->GetComponent<RectTransform>();
    const Vec2 want = std::string(part) == "Ring" ? c.ringAt : c.knobAt;
    EXPECT_NEAR(r->anchorMin.x, want.x, 1e-4f) << part;
    EXPECT_NEAR(r->anchorMin.y, want.y, 1e-4f) << part;
    EXPECT_EQ(r->anchorMin, r->anchorMax) << part;
    EXPECT_FLOAT_EQ(o->GetComponent<Image>()->color.a, c.alpha) << part;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPadVisualPlaces,
    ::testing::Values(
        Case{"AtRest", "Stick", false, {}, {}, {0.2f, 0.3f}, {0.2f, 0.3f}, 0.2f},
        Case{"StickWithinReach",
             "Stick",
             true,
             {200, 100},
             {260, 180},
             {0.2f, 0.2f},
             {0.26f, 0.36f},
             0.6f},
        // 300 px right and 400 up is 500 px out: the knob stops 100 px out along that line.
        Case{"StickBeyondReach",
             "Stick",
             true,
             {200, 100},
             {500, 500},
             {0.2f, 0.2f},
             {0.26f, 0.36f},
             0.6f},
        Case{"LookPadFollowsTheFingerAnywhere",
             "Look",
             true,
             {600, 250},
             {900, 50},
             {0.6f, 0.5f},
             {0.9f, 0.1f},
             0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchPadVisual, AStickRingIsAsWideAsItsReachOnScreen) {
  test::TestEngine t;
  t.Open("Pads", kScene);
  auto* visual = t.world().FindActive("Pads/Visual")->GetComponent<TouchPadVisual>();
  visual->pad.reset(t.world().FindActive("Pads/Stick")->GetComponent<TouchPad>());
  // A 640 x 360 screen draws the 1280 x 720 canvas at half size: 200 px across is 400 units.
  visual->Place(false, {}, {}, {640, 360});
  const auto* ring = t.world().FindActive("Pads/Visual/Ring")->GetComponent<RectTransform>();
  const auto* knob = t.world().FindActive("Pads/Visual/Knob")->GetComponent<RectTransform>();
  EXPECT_NEAR(ring->sizeDelta.x, 400, 1e-2f);
  EXPECT_NEAR(knob->sizeDelta.x, 400 * TouchPadVisual::KNOB_SHARE, 1e-2f);
}

TEST(HideWhileOpen, GivesWayToTheOpenPanelAndComesBack) {
  test::TestEngine t;
  t.Open("Pads", kScene);
  t.Step();
  auto* use = t.world().FindActive("Use")->GetComponent<UIGroup>();
  auto* chart = t.world().FindActive("Chart")->GetComponent<UIGroup>();
  EXPECT_FLOAT_EQ(use->alpha, 0.8f);
  chart->alpha = 1;
  t.Step();
  EXPECT_FLOAT_EQ(use->alpha, 0);
  chart->alpha = 0.5f;  // fading: not open
  t.Step();
  EXPECT_FLOAT_EQ(use->alpha, 0.8f);
}

}  // namespace
}  // namespace hadal
