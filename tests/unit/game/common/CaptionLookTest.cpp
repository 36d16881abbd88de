// The captions' look: the size the player chose sets the letters, the dark band shows behind a
// line (and only while one shows) unless switched off, and a change on the options page takes
// effect on the caption line at once.
#include <gtest/gtest.h>

#include "game/common/CaptionLook.h"
#include "game/common/CaptionScript.h"
#include "game/common/PlayerOptions.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Both tests open a small scene in which one object carries CaptionScript and CaptionLook, pointed
// at the same text line, with a backing object that starts inactive. ShowCaption puts words on the
// line, a step of the engine lets the components act, and the tests then read the letters' size
// and the band's active state and height. The options are shared state in OptionsInForce::current,
// and a new engine starts them afresh, so a test has to make its engine before it sets them.
const char* kCaptions = R"({"objects": [
  {"name": "Captions", "components": [
     {"type": "CaptionScript", "Line": "Captions/Line", "MaxLines": 2},
     {"type": "CaptionLook", "Line": "Captions/Line", "Backing": "Captions/Backing",
      "SmallSize": 16, "MediumSize": 20, "LargeSize": 28}],
   "children": [
     {"name": "Backing", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
     {"name": "Line", "components": [{"type": "TextElement", "fontSize": 20}]}]}
]})";

struct LookCase {
  const char* name;
  CaptionSize size;
  bool backing;
  // The expected size must agree with SmallSize, MediumSize and LargeSize in the scene above: 16,
  // 20 and 28.
  float fontSize;
};

class CaptionLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(CaptionLookTest, TheLineTakesTheChosenSizeAndTheBandShowsOnlyBehindALine) {
  const LookCase& c = GetParam();
  test::TestEngine t;
  // Set after the engine is made, which resets the options, and before the scene opens, so the
  // look has them from its first frame.
  OptionsInForce::current.captionSize = c.size;
  OptionsInForce::current.captionBacking = c.backing;
  t.Open("Captions", kCaptions);
  t.Step();
  const TextElement& line = *t.world().FindActive("Captions/Line")->GetComponent<TextElement>();
  // Looked up among the inactive objects too, because the scene starts the band switched off. The
  // reference is kept while the band goes on and off.
  SceneObject& band = *t.world().FindIncludingInactive("Captions/Backing");
  EXPECT_FLOAT_EQ(line.fontSize, c.fontSize);
  EXPECT_FALSE(band.activeSelf()) << "no line, no band";
  ShowCaption(t.world(), "[The hull groans]", 1);
  t.Step();
  EXPECT_EQ(band.activeSelf(), c.backing);
  // The height with one line showing is the baseline that the second line's growth is measured
  // from.
  const float oneLine = band.GetComponent<RectTransform>()->sizeDelta.y;
  if (c.backing) {
    EXPECT_GT(oneLine, c.fontSize);
  }
  ShowCaption(t.world(), "[Something knocks]", 1);
  t.Step();
  if (c.backing) {
    // The growth has to be more than one letter height: with the small size, over 16 units on top
    // of the one-line height.
    EXPECT_GT(band.GetComponent<RectTransform>()->sizeDelta.y, oneLine + c.fontSize)
        << "the band grows with the second line";
  }
  t.Step(70);  // past the lines' second
  EXPECT_EQ(line.text, "");
  EXPECT_FALSE(band.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(SizesAndBacking, CaptionLookTest,
                         ::testing::Values(LookCase{"SmallWithBand", CaptionSize::Small, true, 16},
                                           LookCase{"MediumWithBand", CaptionSize::Medium, true,
                                                    20},
                                           LookCase{"LargeWithBand", CaptionSize::Large, true, 28},
                                           LookCase{"SmallBare", CaptionSize::Small, false, 16},
                                           LookCase{"LargeBare", CaptionSize::Large, false, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptionLook, AChangeOfTheOptionsShowsOnTheLineAtOnce) {
  test::TestEngine t;
  t.Open("Captions", kCaptions);
  t.Step();
  ShowCaption(t.world(), "[Radio static]", 5);
  t.Step();
  const TextElement& line = *t.world().FindActive("Captions/Line")->GetComponent<TextElement>();
  SceneObject& band = *t.world().FindIncludingInactive("Captions/Backing");
  EXPECT_FLOAT_EQ(line.fontSize, 20) << "medium with a band by default";
  EXPECT_TRUE(band.activeSelf());
  OptionsInForce::current.captionSize = CaptionSize::Large;
  OptionsInForce::current.captionBacking = false;
  // The two assignments only change fields; raising the event is what tells the listeners. No step
  // follows before the checks, so the look has to change inside the raise and not on its next
  // frame.
  OptionsInForce::OnChanged.Raise();
  EXPECT_FLOAT_EQ(line.fontSize, 28);
  EXPECT_FALSE(band.activeSelf());
}

}  // namespace
}  // namespace hadal
