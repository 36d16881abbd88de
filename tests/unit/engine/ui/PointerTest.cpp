// Pointer and touch on screen-space UI: a click presses the button under it, a panel on top
// shields what lies beneath, a press that leaves the button is no click, and a drag moves a
// slider.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "platform/Ui.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// 1280 x 720: the button spans x 540..740, y 335..385; the slider x 440..840, y 185..215.
const char* kScreen = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 50]},
       {"type": "Image"}, {"type": "Button"}], "children": [
      {"name": "Label", "components": [{"type": "TextElement", "text": "PLAY"}]}]},
    {"name": "Volume", "position": [0, -160, 0], "components": [{"type": "RectTransform",
       "sizeDelta": [400, 30]}, {"type": "Slider", "minValue": 0, "maxValue": 1}]}
  ]},
  {"name": "Overlay", "active": false, "components": [{"type": "Canvas", "sortOrder": 5}],
   "children": [{"name": "Shield", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
     "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0.5]}]}]}
]})";

// Each test gets its own engine with the scene freshly opened, so click counts, selection and
// hover start anew every time.
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Open("P", kScreen); }
  IUiBackend& ui() { return *t.engine().backends().ui; }
  // Canvas/Play must be present and active, since the lookup result is dereferenced directly; the
  // same holds for the slider's accessor below.
  Button& play() { return *t.world().FindActive("Canvas/Play")->GetComponent<Button>(); }
  Slider& volume() { return *t.world().FindActive("Canvas/Volume")->GetComponent<Slider>(); }
  // Press and release happen at one point with one pointer id and no move between them. Points are
  // in screen pixels with y growing upwards: the slider at position y -160 lies about y 200, below
  // the centre at 360.
  void Click(Vec2 p, int id = 0) {
    ui().PointerDown(t.world(), id, p);
    ui().PointerUp(t.world(), id, p);
  }
  test::TestEngine t;
};

TEST_F(PointerTest, AClickOnTheButtonOrItsLabelPressesItAndSelectsIt) {
  Click({640, 360});
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 1);
  EXPECT_EQ(ui().selected(), &play());
  // The point is one pixel inside the left edge (540) and the upper edge (385), and the pointer id
  // differs from the first click's.
  Click({541, 384}, 3);  // a finger near the corner
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 2);
  // Ten pixels left of the edge at x 540, so the count has to stay at 2.
  Click({530, 360});  // beside it
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 2);
}

TEST_F(PointerTest, APanelOnTopShieldsTheButton) {
  // The overlay is loaded inactive, so the lookup has to include inactive objects. Once shown, its
  // sort order 5 puts it on top, and Shield, anchored from 0 to 1 with no size of its own, covers
  // the whole screen.
  t.world().FindIncludingInactive("Overlay")->SetActive(true);
  // Neither the button nor the slider reaches (10, 10), so only the shield can make this true.
  EXPECT_TRUE(ui().IsPointerOverUi(t.world(), {10, 10}));
  Click({640, 360});
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 0);
}

TEST_F(PointerTest, ReleasingAwayFromTheButtonIsNoClick) {
  ui().PointerDown(t.world(), 0, {640, 360});
  EXPECT_EQ(play().state(), SelectionState::Pressed);
  // The point (100, 100) is outside both the button and the slider, so the release finds no other
  // element to act on.
  ui().PointerMove(t.world(), 0, {100, 100});
  ui().PointerUp(t.world(), 0, {100, 100});
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 0);
  // The release must also end the pressed look, although it happens elsewhere.
  EXPECT_NE(play().state(), SelectionState::Pressed);
}

TEST_F(PointerTest, ANotInteractableButtonTakesNoClick) {
  // The field is written directly and no frame is stepped, so the state and tint read below have
  // to follow the flag without an update.
  play().interactable = false;
  Click({640, 360});
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 0);
  EXPECT_EQ(play().state(), SelectionState::Disabled);
  EXPECT_EQ(play().tint(), play().disabledColor);
}

TEST_F(PointerTest, DraggingMovesTheSliderAlongItsLength) {
  std::vector<float> heard;
  volume().AddListener([&](float v) { heard.push_back(v); });
  // The track runs from x 440 to 840, so the press itself sets (540 - 440) / 400 = 0.25 before any
  // move.
  ui().PointerDown(t.world(), 1, {540, 200});  // a quarter along
  EXPECT_NEAR(volume().value(), 0.25f, 1e-4f);
  // (740 - 440) / 400 = 0.75; the change of y from 200 to 190 plays no part.
  ui().PointerMove(t.world(), 1, {740, 190});
  EXPECT_NEAR(volume().value(), 0.75f, 1e-4f);
  // The pointer has left the slider and the screen, yet the drag still belongs to the slider that
  // was pressed. The raw result, 1560 / 400 = 3.9, is held to the maximum of 1.
  ui().PointerMove(t.world(), 1, {2000, 190});  // past the end
  EXPECT_FLOAT_EQ(volume().value(), 1);
  ui().PointerUp(t.world(), 1, {2000, 190});
  // One notification each for 0.25, 0.75 and 1; the release at the same point adds none.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PointerTest, HoverHighlightsUnderTheMouseWhileNothingIsSelected) {
  play().interactable = false;
  ui().PointerMove(t.world(), 0, {640, 360});
  EXPECT_EQ(ui().selected(), nullptr) << "a disabled element is not taken as the selection";
  play().interactable = true;
  // Leaving and coming back makes the pointer enter Play anew, now that it is interactable.
  ui().PointerMove(t.world(), 0, {10, 10});
  ui().PointerMove(t.world(), 0, {640, 360});
  // With the selection gone and the pointer still on Play, hover alone decides the state checked
  // next.
  ui().SetSelected(nullptr);  // as a panel that opens clears the selection
  EXPECT_EQ(play().state(), SelectionState::Highlighted);
  ui().PointerMove(t.world(), 0, {10, 10});
  EXPECT_EQ(play().state(), SelectionState::Normal);
}

// The keyboard's selection and the mouse's hover are one highlight: the device used last
// places it, and Enter (Submit) presses the element it shows.
TEST_F(PointerTest, OneHighlightFollowsTheDeviceUsedLastAndEnterPressesIt) {
  // Counts the elements that look lit, whether by selection or by hover; one shared highlight
  // means the result is exactly 1.
  auto lit = [&] {
    int n = 0;
    // The casts give the braced list a single element type, which the loop needs because Button*
    // and Slider* differ.
    for (Selectable* s : {static_cast<Selectable*>(&play()), static_cast<Selectable*>(&volume())})
      if (s->state() == SelectionState::Selected || s->state() == SelectionState::Highlighted) ++n;
    return n;
  };
  volume().Select();  // the keyboard's pick
  ui().PointerMove(t.world(), 0, {640, 360});
  EXPECT_EQ(ui().selected(), &play()) << "the mouse moved over Play: it takes the highlight";
  EXPECT_EQ(lit(), 1);
  ui().Move(MoveDirection::Down);
  EXPECT_EQ(ui().selected(), &volume());
  EXPECT_EQ(play().state(), SelectionState::Normal) << "the pointer still rests on Play, unlit";
  EXPECT_EQ(lit(), 1);
  // Up goes back from Volume to Play, so this Submit is Play's first click.
  ui().Move(MoveDirection::Up);
  ui().Submit();
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 1);
  ui().Move(MoveDirection::Down);
  ui().Submit();
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 1)
      << "Enter acts on the keyboard's pick, not the pointer's";
  // A move of one pixel that stays inside Play is enough to take the highlight back from Volume.
  ui().PointerMove(t.world(), 0, {641, 361});
  ui().Submit();
  EXPECT_EQ(ObjectDiagnostics::ClickCount(play()), 2) << "the mouse moved again: Enter follows it";
}

}  // namespace
}  // namespace hadal
