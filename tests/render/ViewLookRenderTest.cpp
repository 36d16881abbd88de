// The 3D view's look: drawn at a lower render scale it is scaled up in whole blocks while the
// screen's text stays sharp; the film look darkens the corners, dithers in a fixed 4x4 pattern
// and moves its grain every frame, and leaves the picture alone when it asks for nothing.
#include <map>

#include "platform/render/FilmLook.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

// A test card filling the lower half of the view, flat grey water above it, and a line of text
// on the screen across the upper half (one canvas unit is one pixel).
const char* kViewScene = R"({"objects": [
  {"name": "Materials", "active": false, "children": [
    {"name": "Card", "components": [{"type": "Material", "shader": "unlit",
       "textures": {"_MainTex": "testcard"}}]}]},
  {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 60,
     "backgroundColor": [0.5, 0.5, 0.5]},
     {"type": "FilmLook", "enabled": false}]},
  {"name": "Card", "position": [0, -0.6, 2], "scale": [3.4, 1.2, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Card"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}],
   "children": [
    {"name": "Label", "position": [0, 80, 0], "components": [
       {"type": "RectTransform", "sizeDelta": [300, 50]},
       {"type": "TextElement", "text": "DEPTH 0421 m", "fontSize": 30, "alignment": "center",
        "verticalAlignment": "middle", "color": [1, 1, 1, 1]}]}]}
]})";

class ViewLook : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Open(kViewScene);
  }
  FilmLook& film() { return *world().FindActive("Cam")->GetComponent<FilmLook>(); }
  void SetScale(float s) { app->renderer().SetRenderScale(s); }
};

// 2x2 blocks, aligned on even pixels, that are not one colour.
int MixedBlocks(const Image8& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y + 1 < y1; y += 2)
    for (int x = x0; x + 1 < x1; x += 2) {
      const std::uint8_t* a = img.at(x, y);
      for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
        const std::uint8_t* b = img.at(x + dx, y + dy);
        if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
          ++n;
          break;
        }
      }
    }
  return n;
}

TEST_F(ViewLook, AtHalfScaleTheViewIsDrawnInBlocksAndTheScreenTextStaysSharp) {
  SetScale(1);
  const Image8 full = Shot();
  SetScale(0.5f);
  const Image8 half = Shot();
  Keep(full, "scale-1");
  Keep(half, "scale-0.5");
  // The test card (lower half): fine detail at full scale, whole 2x2 blocks at half scale.
  EXPECT_GT(MixedBlocks(full, 0, 0, kWidth, 100), 200);
  EXPECT_EQ(MixedBlocks(half, 0, 0, kWidth, 100), 0);
  // The card is the same picture, only coarser.
  EXPECT_LT(Compare(full, half).mean, 12);
  // The text (upper half, y 175..225): as sharp at half scale as at full, and the same pixels.
  const int sharpFull = MixedBlocks(full, 10, 176, kWidth - 10, 224);
  EXPECT_GT(sharpFull, 80);
  EXPECT_EQ(MixedBlocks(half, 10, 176, kWidth - 10, 224), sharpFull);
  int textDiffers = 0;
  for (int y = 176; y < 224; ++y)
    for (int x = 10; x < kWidth - 10; ++x)
      if (PixelAt(full, x, y).g != PixelAt(half, x, y).g) ++textDiffers;
  EXPECT_EQ(textDiffers, 0);
}

TEST_F(ViewLook, AFilmLookThatAsksForNothingLeavesThePictureAsItIs) {
  SetScale(1);
  const Image8 plain = Shot();
  film().setEnabled(true);  // dither, grain and vignette all 0
  EXPECT_EQ(Compare(plain, Shot()).largest, 0);
}

TEST_F(ViewLook, TheVignetteDarkensTheCornersAndLeavesTheCentre) {
  world().FindActive("Card")->SetActive(false);
  world().FindActive("Canvas")->SetActive(false);
  film().setEnabled(true);
  film().vignette = 0.8f;
  const Image8 img = Shot();
  Keep(img, "vignette");
  const Rgb centre = MeanAround(img, kWidth / 2, kHeight / 2, 4);
  EXPECT_NEAR(centre.g, 128, 4);
  for (const auto& [x, y] :
       {std::pair{4, 4}, {kWidth - 5, 4}, {4, kHeight - 5}, {kWidth - 5, kHeight - 5}})
    EXPECT_LT(MeanAround(img, x, y, 3).g, centre.g - 40) << x << "," << y;
  // Halfway out, darker than the centre and lighter than the corner.
  const int mid = MeanAround(img, kWidth / 4, kHeight / 4, 3).g;
  EXPECT_LT(mid, centre.g);
  EXPECT_GT(mid, MeanAround(img, 4, 4, 3).g);
}

TEST_F(ViewLook, DitheringKeepsFewLevelsInARepeating4x4Pattern) {
  world().FindActive("Card")->SetActive(false);
  world().FindActive("Canvas")->SetActive(false);
  SetScale(1);
  film().setEnabled(true);
  film().ditherLevels = 4;
  const Image8 img = Shot();
  Keep(img, "dither");
  // Grey 0.5 lies between two of the four levels: only those two show, in a fixed pattern.
  std::map<int, int> values;
  for (int y = 40; y < 200; ++y)
    for (int x = 40; x < 280; ++x) {
      ++values[PixelAt(img, x, y).g];
      ASSERT_EQ(PixelAt(img, x, y).g, PixelAt(img, x + 4, y).g) << x << "," << y;
      ASSERT_EQ(PixelAt(img, x, y).g, PixelAt(img, x, y + 4).g) << x << "," << y;
    }
  ASSERT_EQ(values.size(), 2u);
  const int lower = values.begin()->first, upper = values.rbegin()->first;
  EXPECT_LT(lower, 128);
  EXPECT_GT(upper, 128);
  // Each level's share of the cells puts the mean near the grey it stands for.
  const int all = 160 * 240;
  const double mean = (lower * values[lower] + upper * values[upper]) / static_cast<double>(all);
  EXPECT_NEAR(mean, 128, 20);
}

TEST_F(ViewLook, GrainMovesEveryFrame) {
  world().FindActive("Canvas")->SetActive(false);
  film().setEnabled(true);
  film().grain = 0.1f;
  const Image8 a = Shot();
  const Image8 b = Shot();
  EXPECT_GT(Compare(a, b).mean, 2);
  film().grain = 0;
  film().vignette = 0.3f;  // still on, without grain: a still picture stays still
  const Image8 c = Shot();
  EXPECT_EQ(Compare(c, Shot()).largest, 0);
}

}  // namespace
}  // namespace hadal::test
