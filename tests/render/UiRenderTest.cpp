// UI on screen and in the world: text draws where its element is; a UI group's alpha scales
// what its elements draw, and alpha 0 draws nothing at all; a picture made from pixels (the
// chart) shows each new set of its pixels, its own copy let go once the device holds it.
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

// No camera: the frame is black under the UI. The panel is centred, 200 x 100 canvas units on a
// 320 x 240 reference, so one unit is one pixel.
const char* kPanelScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}],
   "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
       {"type": "UIGroup"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5],
         "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "TextElement", "text": "HADAL 042", "fontSize": 32, "alignment": "center",
          "verticalAlignment": "middle"}]},
      {"name": "Swatch", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
         "anchorMax": [1, 0.5], "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]}
]})";

TEST_F(RenderTest, TextDrawsInsideItsElement) {
  Open(kPanelScene);
  world().FindActive("Canvas/Panel/Swatch")->SetActive(false);
  const Image8 img = Shot();
  Keep(img, "text");
  // The label spans x 60..260, y 120..170 of the frame.
  EXPECT_GT(BrightPixels(img, 60, 120, 260, 170, 128), 300);
  EXPECT_EQ(BrightPixels(img, 0, 0, kWidth, 118, 40), 0);
  EXPECT_EQ(BrightPixels(img, 0, 172, kWidth, kHeight, 40), 0);
  EXPECT_EQ(BrightPixels(img, 0, 0, 58, kHeight, 40), 0);
}

// A text's layout is kept from frame to frame: a new text, a new size or a moved element must
// still show at once, and going back must give the first picture again.
TEST_F(RenderTest, ATextShowsEachChangeInTheNextFrame) {
  Open(kPanelScene);
  world().FindActive("Canvas/Panel/Swatch")->SetActive(false);
  TextElement& label = *world().FindActive("Canvas/Panel/Label")->GetComponent<TextElement>();
  const Image8 first = Shot();
  EXPECT_EQ(Compare(first, Shot()).largest, 0) << "the same text draws the same";
  label.text = "HADAL 043";
  const Image8 changed = Shot();
  EXPECT_GT(Compare(first, changed).mean, 0.05);
  label.text = "HADAL 042";
  label.fontSize = 20;
  EXPECT_GT(Compare(first, Shot()).mean, 0.05);
  label.fontSize = 32;
  label.alignment = "left";
  const Image8 left = Shot();
  Keep(left, "left");
  EXPECT_GT(BrightPixels(left, 60, 120, 100, 170, 128), 20) << "moved to the left edge";
  label.alignment = "center";
  EXPECT_EQ(Compare(first, Shot()).largest, 0);
}

TEST_F(RenderTest, WorldSpaceTextDrawsInFrontOfTheCamera) {
  Open(R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera"}]},
    {"name": "Readout", "position": [0, 0, 2], "scale": [0.005, 0.005, 0.005], "components": [
       {"type": "Canvas", "renderMode": "world"}, {"type": "RectTransform", "sizeDelta": [200, 60]}],
     "children": [{"name": "Text", "components": [{"type": "TextElement", "text": "x - 090",
        "font": "mono", "fontSize": 40, "alignment": "center", "verticalAlignment": "middle",
        "color": [0.3, 1, 0.4]}]}]}
  ]})");
  const Image8 img = Shot();
  Keep(img, "world-text");
  const Vec2 c = ScreenOf("Cam", {0, 0, 2});
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
  EXPECT_GT(BrightPixels(img, x - 80, y - 25, x + 80, y + 25, 100), 100);
  EXPECT_EQ(BrightPixels(img, 0, y + 40, kWidth, kHeight, 40), 0);
}

struct AlphaCase {
  float panel;    // the group's alpha
  int swatchLow;  // the swatch's expected brightness range
  int swatchHigh;
};

TEST_F(RenderTest, APictureFromPixelsShowsEachNewSetAndLetsItsCopyGo) {
  Open(kPanelScene);
  world().FindActive("Canvas/Panel/Label")->SetActive(false);
  Image& swatch = *world().FindActive("Canvas/Panel/Swatch")->GetComponent<Image>();
  auto plain = [](std::uint8_t r, std::uint8_t g) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, g, 0, 255});
    return px;
  };
  swatch.texture = Texture::FromPixels(4, 4, plain(230, 0), "swatch");
  const Rgb red = MeanAround(Shot(), 160, 95, 3);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 20);
  EXPECT_TRUE(swatch.texture.data()->pixels.empty()) << "the copy stays after the upload";
  EXPECT_GT(MeanAround(Shot(), 160, 95, 3).r, 200) << "the picture went with its copy";
  swatch.texture.SetPixels(4, 4, plain(0, 230));
  const Rgb green = MeanAround(Shot(), 160, 95, 3);
  EXPECT_LT(green.r, 20);
  EXPECT_GT(green.g, 200);
}

class GroupAlpha : public RenderTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(GroupAlpha, ScalesWhatTheGroupDraws) {
  Open(kPanelScene);
  world().FindActive("Canvas/Panel")->GetComponent<UIGroup>()->alpha = GetParam().panel;
  const Image8 img = Shot();
  Keep(img, "alpha");
  const Rgb swatch = MeanAround(img, kWidth / 2, 95, 10);
  EXPECT_GE(swatch.g, GetParam().swatchLow);
  EXPECT_LE(swatch.g, GetParam().swatchHigh);
  if (GetParam().panel == 0) {
    EXPECT_EQ(BrightPixels(img, 0, 0, kWidth, kHeight, 0), 0) << "alpha 0 draws nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Alphas, GroupAlpha,
                         ::testing::Values(AlphaCase{1, 250, 255}, AlphaCase{0.5f, 120, 136},
                                           AlphaCase{0, 0, 0}));

// A readout's figures lie a couple of millimetres in front of their panel, as the cabin's do,
// seen at a slant. They show on a solid panel and on a see-through pane alike: a world canvas
// writes no depth, so a pane drawn after the figures it stands behind would wash them out.
// (The cabin's own repeater, 2 km from the world's origin, is checked in the cabin's tests.)
struct PanelCase {
  const char* name;
  const char* blend;  // the panel's material
};

class ReadoutOnAPanelTest : public RenderTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ReadoutOnAPanelTest, ItsFiguresShowFromASlant) {
  const PanelCase& c = GetParam();
  Open(R"({"objects": [
    {"name": "Materials", "active": false, "children": [
      {"name": "Panel", "components": [{"type": "Material", "shader": "unlit", "blend": ")" +
       std::string(c.blend) + R"(", "colors": {"_Color": [0.05, 0.08, 0.06, 0.85]}}]}]},
    {"name": "Cam", "position": [1.5, 1, 1.95], "rotation": [0, -55, 0],
     "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.03,
       "farClipPlane": 60, "backgroundColor": [0, 0, 0]}]},
    {"name": "Panel", "position": [0, 1, 3], "scale": [0.9, 0.3, 0.04],
     "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Materials/Panel"}]},
    {"name": "Readout", "position": [0, 1, 2.978], "scale": [0.002, 0.002, 0.002],
     "components": [{"type": "Canvas", "renderMode": "world"},
       {"type": "RectTransform", "sizeDelta": [300, 100]}],
     "children": [{"name": "Text", "components": [{"type": "TextElement", "text": "888.88",
        "font": "mono", "fontSize": 80, "alignment": "center", "verticalAlignment": "middle",
        "color": [0.4, 1, 0.5]}]}]}
  ]})");
  const Image8 img = Shot();
  Keep(img, c.name);
  const Vec2 centre = ScreenOf("Cam", {0, 1, 2.978f});
  const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
  // Green figures on a near-black panel: at this slant they light some 200 pixels.
  EXPECT_GT(BrightPixels(img, x - 60, y - 30, x + 60, y + 30, 110), 150);
}

INSTANTIATE_TEST_SUITE_P(Panels, ReadoutOnAPanelTest,
                         ::testing::Values(PanelCase{"Solid", "opaque"},
                                           PanelCase{"Pane", "transparent"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hadal::test
