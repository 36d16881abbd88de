// Camera image effects: the VHS look changes the picture and goes when switched off, and its
// program without grain or colour offset draws what the full one draws; a swirl of angle 0
// leaves the picture exactly as it was, a real swirl moves the middle and leaves the corners.
#include "platform/render/ScreenSwirl.h"
#include "platform/render/VhsEffect.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

// A test card filling the view, and both effects on the camera.
const char* kCardScene = R"({"objects": [
  {"name": "Materials", "active": false, "children": [
    {"name": "Card", "components": [{"type": "Material", "shader": "unlit",
       "textures": {"_MainTex": "testcard"}}]},
    {"name": "Grey", "components": [{"type": "Material", "shader": "unlit",
       "colors": {"_Color": [0.5, 0.5, 0.5]}}]}]},
  {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 60},
     {"type": "ScreenSwirl", "angle": 0, "radius": 0.4},
     {"type": "VhsEffect", "enabled": false}]},
  {"name": "Card", "position": [0, 0, 2], "scale": [3.4, 2.6, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Card"}]}
]})";

class EffectTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Open(kCardScene);
  }
  ScreenSwirl& swirl() { return *world().FindActive("Cam")->GetComponent<ScreenSwirl>(); }
  VhsEffect& vhs() { return *world().FindActive("Cam")->GetComponent<VhsEffect>(); }
};

TEST_F(EffectTest, ASwirlOfAngleZeroLeavesThePictureUnchanged) {
  swirl().setEnabled(false);
  const Image8 plain = Shot();
  swirl().setEnabled(true);
  const Image8 zero = Shot();
  Keep(plain, "without");
  Keep(zero, "angle0");
  const ImageDifference d = Compare(plain, zero);
  EXPECT_EQ(d.largest, 0) << "mean " << d.mean;
}

TEST_F(EffectTest, ASwirlTurnsTheMiddleAndLeavesTheCorners) {
  swirl().setEnabled(false);
  const Image8 plain = Shot();
  swirl().setEnabled(true);
  swirl().angle = 150;
  const Image8 turned = Shot();
  Keep(turned, "angle150");
  EXPECT_GT(Compare(plain, turned).mean, 3);
  int middleChanged = 0;
  for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; ++y)
    for (int x = kWidth / 2 - 30; x < kWidth / 2 + 30; ++x) {
      const Rgb a = PixelAt(plain, x, y), b = PixelAt(turned, x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++middleChanged;
    }
  EXPECT_GT(middleChanged, 200);
  for (const auto& [x, y] :
       {std::pair{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}}) {
    const Rgb a = PixelAt(plain, x, y), b = PixelAt(turned, x, y);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
  }
}

TEST_F(EffectTest, SwitchingTheVhsEffectOffChangesThePicture) {
  swirl().setEnabled(false);
  world().FindActive("Card")->SetActive(false);  // a plain grey frame
  world().FindActive("Cam")->GetComponent<Camera>()->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
  vhs().setEnabled(true);
  const Image8 tape = Shot();
  vhs().setEnabled(false);
  const Image8 clean = Shot();
  Keep(tape, "vhs-on");
  Keep(clean, "vhs-off");
  EXPECT_GT(Compare(tape, clean).mean, 2);
  // Without the effect a plain frame is plain; with it, grain and scan lines vary it.
  auto spread = [](const Image8& img) {
    int lo = 255, hi = 0;
    for (int y = 20; y < img.height - 20; ++y)
      for (int x = 20; x < img.width - 20; ++x) {
        lo = std::min(lo, PixelAt(img, x, y).g);
        hi = std::max(hi, PixelAt(img, x, y).g);
      }
    return hi - lo;
  };
  EXPECT_LE(spread(clean), 1);
  EXPECT_GT(spread(tape), 10);
}

// A tape look without grain or colour offset gets a program that leaves them out; next to the
// full program (grain and offset too faint to show) the picture must not change.
TEST_F(EffectTest, TheTapeProgramWithoutGrainOrOffsetDrawsTheSamePicture) {
  swirl().setEnabled(false);
  vhs().setEnabled(true);
  vhs().roll = 0;  // the band moves with the clock between the two pictures
  vhs().scanlines = 0.3f;
  vhs().noise = 0;
  vhs().bleed = 0;
  const Image8 plain = Shot();
  vhs().noise = 1e-6f;
  vhs().bleed = 1e-7f;
  const Image8 full = Shot();
  vhs().setEnabled(false);
  const Image8 clean = Shot();
  Keep(plain, "tape-variant");
  EXPECT_GT(Compare(plain, clean).mean, 2) << "the scan lines show";
  EXPECT_LE(Compare(plain, full).largest, 1);
}

}  // namespace
}  // namespace hadal::test
