// The player's brightness is the renderer's last pass: it changes every screen pixel, the 3D
// view and the UI drawn over it alike, and at a gamma of 1 the picture is exactly as drawn.
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

// A camera that clears to a dark grey (the 3D view), and over it on the left a UI swatch of a
// quarter grey, on the right one of pure white. One canvas unit is one pixel.
const char* kGreyScene = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "backgroundColor": [0.1, 0.1, 0.1, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}],
   "children": [
    {"name": "Quarter", "position": [-80, 0, 0], "components": [
       {"type": "RectTransform", "sizeDelta": [60, 60]},
       {"type": "Image", "color": [0.25, 0.25, 0.25, 1]}]},
    {"name": "White", "position": [80, 0, 0], "components": [
       {"type": "RectTransform", "sizeDelta": [60, 60]},
       {"type": "Image", "color": [1, 1, 1, 1]}]}]}
]})";

// What the gamma curve gives a channel that was drawn as `drawn` (0..255).
int Curved(int drawn, float gamma) {
  return static_cast<int>(std::lround(std::pow(drawn / 255.0, 1.0 / gamma) * 255.0));
}

TEST_F(RenderTest, TheGammaCurvesEveryScreenPixelAndOneLeavesThePictureAsDrawn) {
  Open(kGreyScene);
  IRenderer& renderer = app->renderer();
  const Image8 drawn = Shot(2);
  Keep(drawn, "gamma-1");
  const int quarter = MeanAround(drawn, 80, 120, 10).r;
  const int view = MeanAround(drawn, 160, 30, 10).r;
  ASSERT_NEAR(quarter, 64, 3);
  ASSERT_NEAR(view, 26, 3);

  struct Case {
    float gamma;
    const char* label;
  };
  for (const Case c : {Case{2.0f, "gamma-2"}, Case{0.5f, "gamma-0.5"}, Case{1.4f, "gamma-1.4"}}) {
    SCOPED_TRACE(c.label);
    renderer.SetOutputGamma(c.gamma);
    const Image8 curved = Shot();
    Keep(curved, c.label);
    EXPECT_NEAR(MeanAround(curved, 80, 120, 10).r, Curved(quarter, c.gamma), 3) << "the UI";
    EXPECT_NEAR(MeanAround(curved, 160, 30, 10).r, Curved(view, c.gamma), 3) << "the 3D view";
    EXPECT_EQ(MeanAround(curved, 240, 120, 10).r, 255) << "white stays white";
    EXPECT_GT(Compare(drawn, curved).mean, 2.0);
  }

  renderer.SetOutputGamma(1.0f);
  EXPECT_EQ(Compare(drawn, Shot()).largest, 0) << "a gamma of 1 changes no pixel";
}

TEST_F(RenderTest, AGammaThatIsNoNumberOrOutOfRangeIsKeptSane) {
  IRenderer& renderer = app->renderer();
  renderer.SetOutputGamma(std::nanf(""));
  EXPECT_FLOAT_EQ(renderer.outputGamma(), 1.0f);
  renderer.SetOutputGamma(100.0f);
  EXPECT_FLOAT_EQ(renderer.outputGamma(), 4.0f);
  renderer.SetOutputGamma(0.0f);
  EXPECT_FLOAT_EQ(renderer.outputGamma(), 0.25f);
}

}  // namespace
}  // namespace hadal::test
