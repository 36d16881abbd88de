// The painted surfaces of the cabin and the outside: the same pixels every time, real detail rather
// than one flat colour, seamless where they claim to tile, and the depth gauge's ticks where its
// needle travels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/BuiltinTextures.h"
#include "engine/render/SurfaceTextures.h"

namespace hadal {
namespace {

struct SurfaceCase {
  const char* name;
  int width, height;
  bool opaque;
};

class Surface : public ::testing::TestWithParam<SurfaceCase> {};

float Luma(const Image8& img, int x, int y) {
  const std::uint8_t* p = img.at(x, y);
  return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
}

// The mean brightness step between column a and column b (rows likewise when `rows`).
float Step(const Image8& img, int a, int b, bool rows) {
  const int n = rows ? img.width : img.height;
  float sum = 0;
  for (int i = 0; i < n; ++i)
    sum += rows ? std::fabs(Luma(img, i, a) - Luma(img, i, b))
                : std::fabs(Luma(img, a, i) - Luma(img, b, i));
  return sum / static_cast<float>(n);
}

TEST_P(Surface, IsTheSamePictureEveryTimeAndOfItsSize) {
  const auto a = SurfaceTextures::Make(GetParam().name);
  const auto b = BuiltinTextures::Make(GetParam().name);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(SurfaceTextures::Has(GetParam().name));
  EXPECT_TRUE(BuiltinTextures::Has(GetParam().name));
  EXPECT_EQ(a->width, GetParam().width);
  EXPECT_EQ(a->height, GetParam().height);
  ASSERT_EQ(a->rgba.size(), static_cast<std::size_t>(a->width * a->height * 4));
  EXPECT_EQ(a->rgba, b->rgba);
}

TEST_P(Surface, HasDetailAndTheAlphaItClaims) {
  const Image8 img = *SurfaceTextures::Make(GetParam().name);
  // Brightness times coverage, so that a see-through picture's detail in its alpha counts.
  double sum = 0, sq = 0;
  bool allOpaque = true;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const double l = Luma(img, x, y) * img.at(x, y)[3] / 255.0;
      sum += l;
      sq += l * l;
      allOpaque = allOpaque && img.at(x, y)[3] == 255;
    }
  const double n = img.width * img.height;
  const double deviation = std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
  EXPECT_GT(deviation, 1.0) << "not one flat colour";
  EXPECT_EQ(allOpaque, GetParam().opaque);
}

class TilingSurface : public Surface {};

TEST_P(TilingSurface, RepeatsWithoutASeam) {
  const Image8 img = *SurfaceTextures::Make(GetParam().name);
  // Across the wrap (last column to first) the picture changes no more than it does between
  // neighbours inside it; 1.5 x the mean inner step plus a little leaves room for the seam
  // groove a plate draws at its own edge, which is part of the pattern.
  for (bool rows : {false, true}) {
    const int n = rows ? img.height : img.width;
    float inner = 0;
    for (int i = 1; i < n; ++i) inner += Step(img, i - 1, i, rows);
    inner /= static_cast<float>(n - 1);
    const float wrap = Step(img, n - 1, 0, rows);
    EXPECT_LE(wrap, 1.5f * inner + 2.0f) << (rows ? "rows" : "columns");
  }
}

const SurfaceCase kPictures[] = {
    {"hull_plate", 256, 256, true},   {"painted_steel", 128, 128, true},
    {"rust_streaks", 128, 128, true}, {"tread_plate", 128, 128, true},
    {"rubber", 64, 64, true},         {"paper", 128, 128, true},
    {"glass", 64, 64, false},         {"lamp_lens", 64, 64, true},
    {"placard", 128, 64, true},       {"depth_scale", 64, 256, true},
    {"compass_face", 128, 128, true}, {"basalt", 128, 128, true},
    {"silt", 128, 128, true},         {"corroded", 128, 128, true}};
// The pictures the header says tile.
const SurfaceCase kTiling[] = {kPictures[0],  kPictures[1],  kPictures[2],
                               kPictures[3],  kPictures[4],  kPictures[5],
                               kPictures[11], kPictures[12], kPictures[13]};

std::string NameOf(const ::testing::TestParamInfo<SurfaceCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, Surface, ::testing::ValuesIn(kPictures), NameOf);
INSTANTIATE_TEST_SUITE_P(Pictures, TilingSurface, ::testing::ValuesIn(kTiling), NameOf);

TEST(SurfaceNames, AnUnknownNameIsNoPicture) {
  EXPECT_FALSE(SurfaceTextures::Has("hull_plates"));
  EXPECT_FALSE(SurfaceTextures::Make("hull_plates"));
  EXPECT_FALSE(BuiltinTextures::Make(""));
}

TEST(DepthScale, TicksRunFromTheTopOfTheNeedlesTravelToItsBottom) {
  const Image8 img = *SurfaceTextures::Make("depth_scale");
  // Rows from the bottom: the scale's ends sit at 1/12 and 11/12 of the height.
  const int top = static_cast<int>(img.height * 11 / 12), bottom = img.height / 12;
  // A tick is about two rows thick: look one row either side of where it should be.
  auto painted = [&](int y, int spread) {
    for (int dy = -spread; dy <= spread; ++dy)
      if (Luma(img, img.width * 3 / 4, y + dy) > 150) return true;
    return false;
  };
  EXPECT_TRUE(painted(top, 1)) << "the surface mark";
  EXPECT_TRUE(painted(bottom, 1)) << "the deepest mark";
  // Halfway between two ticks the face is dark; above the scale too.
  const float step = static_cast<float>(top - bottom) / 50.0f;
  EXPECT_FALSE(painted(static_cast<int>(std::lround(static_cast<float>(top) - 2.5f * step)), 0));
  EXPECT_FALSE(painted(img.height - 4, 1));
}

}  // namespace
}  // namespace hadal
