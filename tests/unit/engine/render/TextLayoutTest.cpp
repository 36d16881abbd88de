// Text layout: lines break at "\n" and between words that would run past the width, each line
// sits where its alignment says, and the block where its vertical alignment says.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/FontFace.h"
#include "engine/render/TextLayout.h"

namespace hadal {
namespace {

// Lays out strings with real font faces and checks the placed glyphs and line widths, not a drawn
// picture. The sans and mono faces are static, shared by the tests of a suite, and the alignment
// cases reach them by inheriting the fixture. Lines are recovered from the glyphs' baselines, with
// y growing upwards, so the first line has the largest y. The UTF-8 cases check the decoder alone
// and need no face.
class TextLayoutTest : public ::testing::Test {
 protected:
  // Runs once for each suite built on this fixture, so the alignment suite makes its own pair of
  // faces after or before the plain tests use theirs.
  static void SetUpTestSuite() {
    sans = std::make_unique<FontFace>("sans");
    mono = std::make_unique<FontFace>("mono");
  }
  static void TearDownTestSuite() {
    sans.reset();
    mono.reset();
  }
  static std::unique_ptr<FontFace> sans, mono;
  // The y of each line: the distinct baselines, top first.
  static std::vector<float> Baselines(const TextBlock& b) {
    // Compares only with the last baseline, and exactly: this relies on a line's glyphs being
    // consecutive and sharing the same y. A line without glyphs would leave no entry.
    std::vector<float> ys;
    for (const PlacedGlyph& g : b.glyphs)
      if (ys.empty() || ys.back() != g.y) ys.push_back(g.y);
    return ys;
  }
};
std::unique_ptr<FontFace> TextLayoutTest::sans;
std::unique_ptr<FontFace> TextLayoutTest::mono;

TEST_F(TextLayoutTest, WrapsBetweenWordsWithinTheWidth) {
  const UiRect rect{0, 0, 200, 300};
  TextStyle style;
  style.size = 20;
  const TextBlock b =
      LayoutText(*sans, "the submarine has no window and steers by its instruments", style, rect);
  // At least three lines, so that the checks below really meet wrapped lines.
  ASSERT_GT(b.lineWidths.size(), 2u);
  for (float w : b.lineWidths) EXPECT_LE(w, rect.width);
  EXPECT_EQ(Baselines(b).size(), b.lineWidths.size());
  // No line starts with the space it broke at.
  float lineStartY = b.glyphs.front().y;
  // A change of y marks the first glyph of a new line. The very first glyph never differs from the
  // starting value, so it is not checked.
  for (std::size_t i = 0; i < b.glyphs.size(); ++i)
    if (b.glyphs[i].y != lineStartY) {
      EXPECT_NE(b.glyphs[i].codepoint, static_cast<std::uint32_t>(' '));
      lineStartY = b.glyphs[i].y;
    }
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyNewlinesBreak) {
  TextStyle style;
  style.wrap = false;
  const TextBlock b = LayoutText(*sans, "a line far too long for the box\nand a second", style,
                                 UiRect{0, 0, 40, 200});
  ASSERT_EQ(b.lineWidths.size(), 2u);
  // Wider than its 40 unit box, which shows the width did not break it.
  EXPECT_GT(b.lineWidths[0], 40);
  const std::vector<float> ys = Baselines(b);
  ASSERT_EQ(ys.size(), 2u);
  // Upper baseline minus lower one: positive because y grows upwards.
  EXPECT_NEAR(ys[0] - ys[1], sans->lineHeight(style.size), 1e-3f);
}

struct AlignCase {
  const char* alignment;
  const char* vertical;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class TextAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineAndTheBlock) {
  const UiRect rect{10, 20, 300, 100};
  TextStyle style;
  style.size = 24;
  style.alignment = GetParam().alignment;
  style.verticalAlignment = GetParam().vertical;
  const TextBlock b = LayoutText(*sans, "HDG 090", style, rect);
  ASSERT_EQ(b.lineWidths.size(), 1u);
  const float w = b.lineWidths[0];
  const float x0 = b.glyphs.front().x;
  const std::string a = GetParam().alignment;
  const float expectedX = a == "left"     ? rect.x
                          : a == "center" ? rect.x + (rect.width - w) / 2
                                          : rect.x + rect.width - w;
  EXPECT_NEAR(x0, expectedX, 1e-3f);
  // A glyph's y is its baseline. Both ascent and descent are added to it, so descent counts as a
  // signed offset. In this rect the top must be 120, the bottom 20, or the middle of the two 70.
  const float top = b.glyphs.front().y + sans->ascent(style.size);
  const float bottom = b.glyphs.front().y + sans->descent(style.size);
  const std::string v = GetParam().vertical;
  if (v == "top") {
    EXPECT_NEAR(top, rect.y + rect.height, 1e-3f);
  } else if (v == "bottom") {
    EXPECT_NEAR(bottom, rect.y, 1e-3f);
  } else {
    EXPECT_NEAR((top + bottom) / 2, rect.y + rect.height / 2, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignment,
                         ::testing::Values(AlignCase{"left", "top"}, AlignCase{"center", "middle"},
                                           AlignCase{"right", "bottom"},
                                           AlignCase{"center", "top"}));

// The plates' labels use the bold face: its own, heavier file, with every arrow the labels
// point with (a missing glyph would draw nothing where the arrow should be).
TEST_F(TextLayoutTest, TheBoldFaceIsItsOwnWiderFaceWithTheLabelsArrows) {
  const FontFace bold("sans-bold");
  EXPECT_NE(bold.file(), sans->file());
  EXPECT_GT(bold.Advance('W', 40), sans->Advance('W', 40));
  // Triangles pointing up, down, left and right.
  for (std::uint32_t arrow : {0x25B2u, 0x25BCu, 0x25C0u, 0x25B6u})
    EXPECT_TRUE(bold.HasGlyph(arrow)) << std::hex << arrow;
}

TEST_F(TextLayoutTest, MonospaceAdvancesAreEqual) {
  TextStyle style;
  style.size = 30;
  style.wrap = false;
  const TextBlock b = LayoutText(*mono, "x - 090", style, UiRect{0, 0, 500, 50});
  // The two spaces get glyphs too: seven characters, seven entries.
  ASSERT_EQ(b.glyphs.size(), 7u);
  const float step = b.glyphs[1].x - b.glyphs[0].x;
  for (std::size_t i = 1; i < b.glyphs.size(); ++i)
    EXPECT_NEAR(b.glyphs[i].x - b.glyphs[i - 1].x, step, 1e-3f);
}

struct Utf8Case {
  const char* text;
  std::vector<std::uint32_t> codepoints;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesToCodePoints) {
  EXPECT_EQ(DecodeUtf8(GetParam().text), GetParam().codepoints);
}

// Worked through for the second text: C3 gives the bits 00011 and A9 gives 101001, together 0xE9.
// Each malformed case yields one U+FFFD, and the valid character after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8,
    ::testing::Values(Utf8Case{"ab", {'a', 'b'}}, Utf8Case{"\xC3\xA9", {0xE9}},
                      Utf8Case{"\xE2\x80\xA6", {0x2026}}, Utf8Case{"\xF0\x9F\x90\x99", {0x1F419}},
                      Utf8Case{"a\xFFz", {'a', 0xFFFD, 'z'}},  // a byte no sequence starts with
                      Utf8Case{"\xC3", {0xFFFD}},              // cut short
                      Utf8Case{"\xC3(", {0xFFFD, '('}}));      // a broken continuation

}  // namespace
}  // namespace hadal
