// The instruments' small pictures: each shape covers its middle or leaves it clear as drawn,
// with a soft edge, and a name that is no shape is a blank picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission/ChartGlyph.h"

namespace hadal {
namespace {

std::uint8_t Alpha(const std::vector<std::uint8_t>& px, int size, int x, int y) {
  return px[static_cast<std::size_t>(y * size + x) * 4 + 3];
}

struct GlyphCase {
  const char* shape;
  bool middle;  // covered in the middle
  bool corner;  // covered in the corner
};

class GlyphShape : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphShape, CoversWhatItsShapeCoversWithASoftEdge) {
  const int size = 64;
  const std::vector<std::uint8_t> px = GlyphPixels(GetParam().shape, size);
  ASSERT_EQ(px.size(), static_cast<std::size_t>(size * size * 4));
  EXPECT_EQ(Alpha(px, size, size / 2, size / 2) > 128, GetParam().middle);
  EXPECT_EQ(Alpha(px, size, 1, 1) > 128, GetParam().corner);
  int soft = 0, covered = 0;
  for (std::size_t i = 3; i < px.size(); i += 4) {
    soft += px[i] > 0 && px[i] < 255 ? 1 : 0;
    covered += px[i] > 0 ? 1 : 0;
    EXPECT_EQ(px[i - 1], 255);  // white, so the image's colour tints it
  }
  if (std::string(GetParam().shape) == "blob") {
    EXPECT_EQ(covered, 0) << "a name that is no shape draws nothing";
  } else {
    EXPECT_GT(soft, 0) << "an edge a pixel soft, not stair steps";
    EXPECT_GT(covered, soft);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphShape,
    ::testing::Values(GlyphCase{"disc", true, false}, GlyphCase{"ring", false, false},
                      GlyphCase{"tick", false, false}, GlyphCase{"cross", false, false},
                      GlyphCase{"diamond", true, false}, GlyphCase{"roundrect", true, false},
                      GlyphCase{"blob", false, false}));

}  // namespace
}  // namespace hadal
