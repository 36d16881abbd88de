// The forward pass: eight lights reach one object together, only the eight strongest count,
// lights of every kind light one object each as their kind does, a program shared by several
// light counts keeps its unused lights dark, fog swallows what is far, an emissive surface
// reads in a dark room, the programs without fog or highlights draw what the full program
// draws where those add nothing, and a small picture drawn with the fullest programs matches
// the same view drawn with each material's own.
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

// A grey wall facing the camera and eight dim lights before it, all off to start with; a
// ninth, dimmer still, farther off.
std::string WallWithLights() {
  std::string lights;
  for (int i = 0; i < 9; ++i) {
    const float x = -1.4f + 0.35f * static_cast<float>(i);
    const float intensity = i < 8 ? 0.09f : 0.02f;
    lights += R"({"name": "L)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
              R"(, 0, 2.5], "components": [{"type": "Light", "enabled": false, "range": 10,
               "intensity": )" +
              std::to_string(intensity) + "}]},";
  }
  return R"({"objects": [)" + lights + R"(
    {"name": "Materials", "active": false, "children": [
      {"name": "Grey", "components": [{"type": "Material", "colors": {"_Color": [0.8, 0.8, 0.8]},
         "floats": {"_Glossiness": 0}}]},
      {"name": "Glow", "components": [{"type": "Material", "colors": {"_Color": [0, 0, 0],
         "_EmissionColor": [0.1, 0.9, 0.2]}}]}]},
    {"name": "Cam", "components": [{"type": "Camera", "ambientColor": [0, 0, 0],
       "fogColor": [0, 0, 0]}]},
    {"name": "Wall", "position": [0, 0, 3], "scale": [8, 6, 1], "components": [
       {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Grey"}]},
    {"name": "Sign", "position": [0, 1, 2.9], "scale": [0.5, 0.3, 1], "components": [
       {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Glow"}]}
  ]})";
}

class LightingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Open(WallWithLights());
  }
  Light& L(int i) { return *world().FindActive("L" + std::to_string(i))->GetComponent<Light>(); }
  int WallBrightness(const Image8& img) {
    const Vec2 c = ScreenOf("Cam", {0, -0.5f, 3});
    return MeanAround(img, static_cast<int>(c.x), static_cast<int>(c.y), 3).g;
  }
};

TEST_F(LightingTest, EachOfEightLightsAddsToOneObject) {
  int previous = WallBrightness(Shot());
  EXPECT_LT(previous, 3) << "dark with every light off";
  for (int i = 0; i < 8; ++i) {
    L(i).setEnabled(true);
    const int now = WallBrightness(Shot());
    EXPECT_GT(now, previous + 2) << "light " << i << " adds nothing";
    previous = now;
  }
  Keep(Shot(), "eight");
}

TEST_F(LightingTest, ANinthWeakerLightIsLeftOut) {
  for (int i = 0; i < 8; ++i) L(i).setEnabled(true);
  const Image8 eight = Shot();
  L(8).setEnabled(true);
  const Image8 nine = Shot();
  EXPECT_EQ(Compare(eight, nine).largest, 0);
  L(0).setEnabled(false);  // now the ninth is among the eight strongest
  EXPECT_GT(Compare(eight, Shot()).mean, 0.1);
}

TEST_F(LightingTest, AnEmissiveSurfaceReadsInTheDark) {
  const Image8 img = Shot();
  Keep(img, "glow");
  const Vec2 c = ScreenOf("Cam", {0, 1, 2.9f});
  const Rgb sign = MeanAround(img, static_cast<int>(c.x), static_cast<int>(c.y), 2);
  EXPECT_NEAR(sign.g, 230, 3);
  EXPECT_NEAR(sign.r, 26, 3);
}

// Programs are shared by nearby light counts: a mesh lit by fewer lights than its program
// holds must get nothing from the slots its program's last mesh filled.
TEST_F(LightingTest, FewerLightsThanTheProgramHoldsLeaveTheRestDark) {
  for (const auto& [few, many] : {std::pair{2, 3}, std::pair{4, 6}, std::pair{7, 8}}) {
    for (int i = 0; i < 8; ++i) L(i).setEnabled(i < few);
    const Image8 fewLit = Shot();
    for (int i = few; i < many; ++i) L(i).setEnabled(true);
    const Image8 manyLit = Shot();
    for (int i = few; i < many; ++i) L(i).setEnabled(false);
    const Image8 fewAgain = Shot();
    EXPECT_GT(WallBrightness(manyLit), WallBrightness(fewLit) + 2) << few << " and " << many;
    EXPECT_EQ(Compare(fewLit, fewAgain).largest, 0) << few << " lights after " << many;
  }
}

TEST_F(LightingTest, FogSwallowsWhatIsFar) {
  for (int i = 0; i < 8; ++i) L(i).setEnabled(true);
  const int clear = WallBrightness(Shot());
  world().FindActive("Cam")->GetComponent<Camera>()->fogDensity = 0.3f;  // the wall is 3 away
  const int foggy = WallBrightness(Shot());
  EXPECT_NEAR(foggy, clear * std::exp(-0.81f), 4);
}

// Lights of different kinds on one object: the program takes them by kind (directional, then
// spots, then points), whatever order their strength puts them in, and each lights only as its
// own kind does: a spot turned away adds nothing, turned to the wall it adds light.
TEST_F(LightingTest, LightsOfEveryKindOnOneObjectEachLightAsTheirKindDoes) {
  L(0).lightType = LightType::Directional;  // shines along +z, onto the wall
  L(2).lightType = LightType::Spot;
  L(2).spotAngle = 150;
  L(2).transform().setEulerAngles({0, 180, 0});  // away from the wall
  L(0).setEnabled(true);
  const int directional = WallBrightness(Shot());
  EXPECT_GT(directional, 5);
  L(1).setEnabled(true);  // a point light, as strong as the spot and before it in the scene
  const int withPoint = WallBrightness(Shot());
  EXPECT_GT(withPoint, directional + 2);
  L(2).setEnabled(true);
  EXPECT_NEAR(WallBrightness(Shot()), withPoint, 1) << "a spot turned away lights the wall";
  L(2).transform().setEulerAngles({0, 0, 0});
  EXPECT_GT(WallBrightness(Shot()), withPoint + 2) << "a spot turned to the wall adds nothing";
}

// A camera without fog and a matte material get programs that leave fog and highlights out;
// next to the full program (fog and gloss too faint to show) the picture must not change.
TEST_F(LightingTest, TheProgramsWithoutFogOrGlossDrawTheSamePicture) {
  for (int i = 0; i < 3; ++i) L(i).setEnabled(true);
  Camera& cam = *world().FindActive("Cam")->GetComponent<Camera>();
  Material& grey = *world().FindIncludingInactive("Materials/Grey")->GetComponent<Material>();
  world().FindActive("Sign")->GetComponent<MeshRenderer>()->setMaterial(&grey);
  const Image8 plain = Shot();
  cam.fogDensity = 1e-6f;
  grey.floats["_Glossiness"] = 1e-6f;
  const Image8 full = Shot();
  Keep(plain, "variant");
  Keep(full, "full");
  EXPECT_GT(WallBrightness(plain), 20);
  EXPECT_LE(Compare(plain, full).largest, 1);
}

// The same view twice: on the screen (each material and light count with its own program) and
// into a render target of the screen's size, a picture as small as the external camera's (the
// fullest program for every mesh): a spot and six points, the wall lit by all of them and the
// things before it by two or three, a glossy textured wall, a matte box with no texture, a glowing
// sign with no glow map, an unlit plate, fog and the exposure shoulder. The screen and a target of
// one program already differ by one level on a handful of pixels; nothing more may differ.
const char* kViewTwice = R"({"objects": [
  {"name": "Target", "components": [{"type": "RenderTexture", "width": 320, "height": 240}]},
  {"name": "Materials", "active": false, "children": [
    {"name": "Plates", "components": [{"type": "Material", "colors": {"_Color": [0.9, 0.8, 0.7]},
       "textures": {"_MainTex": "checker"}, "floats": {"_Glossiness": 0.6}}]},
    {"name": "Matte", "components": [{"type": "Material", "colors": {"_Color": [0.5, 0.7, 0.9]},
       "floats": {"_Glossiness": 0}}]},
    {"name": "Sign", "components": [{"type": "Material", "colors": {"_Color": [0.2, 0.2, 0.2],
       "_EmissionColor": [0.1, 0.6, 0.3]}}]},
    {"name": "Plain", "components": [{"type": "Material", "shader": "unlit",
       "colors": {"_Color": [0.8, 0.3, 0.2]}}]}]},
  {"name": "Cam", "components": [{"type": "Camera", "ambientColor": [0.05, 0.06, 0.08],
     "fogColor": [0.02, 0.05, 0.07], "fogDensity": 0.08, "exposure": 1.3}]},
  {"name": "Lens", "components": [{"type": "Camera", "ambientColor": [0.05, 0.06, 0.08],
     "fogColor": [0.02, 0.05, 0.07], "fogDensity": 0.08, "exposure": 1.3,
     "targetTexture": "Target"}]},
  {"name": "Spot", "position": [0, 0.5, 0.5], "components": [{"type": "Light",
     "lightType": "spot", "spotAngle": 60, "range": 12, "intensity": 1.5}]},
  {"name": "Warm", "position": [-1.2, 0.8, 2], "components": [{"type": "Light",
     "color": [1, 0.7, 0.4], "range": 1.8, "intensity": 0.8}]},
  {"name": "Cold", "position": [1.3, -0.6, 2.2], "components": [{"type": "Light",
     "color": [0.4, 0.7, 1], "range": 1.5, "intensity": 0.7}]},
  {"name": "Corners", "children": [
    {"name": "C1", "position": [-3, 2, 3.5], "components": [{"type": "Light", "range": 2}]},
    {"name": "C2", "position": [3, 2, 3.5], "components": [{"type": "Light", "range": 2}]},
    {"name": "C3", "position": [-3, -2, 3.5], "components": [{"type": "Light", "range": 2}]},
    {"name": "C4", "position": [3, -2, 3.5], "components": [{"type": "Light", "range": 2}]}]},
  {"name": "Wall", "position": [0, 0, 4], "scale": [8, 6, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Plates"}]},
  {"name": "Box", "position": [-0.9, -0.4, 3], "rotation": [20, 30, 0], "scale": [0.6, 0.6, 0.6],
   "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Materials/Matte"}]},
  {"name": "Ball", "position": [0.9, 0.3, 3], "scale": [0.7, 0.7, 0.7], "components": [
     {"type": "MeshRenderer", "mesh": "sphere"}]},
  {"name": "Label", "position": [0, 1, 3.5], "scale": [1, 0.4, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Sign"}]},
  {"name": "Plate", "position": [0, -1, 3.5], "scale": [1, 0.3, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Plain"}]}
]})";

using SmallPicture = RenderTest;

TEST_F(SmallPicture, DrawnWithTheFullestProgramsMatchesEachMaterialsOwn) {
  Open(kViewTwice);
  app->renderer().SetRenderScale(1);  // the screen's view drawn at its own size, as the target
  const RenderTexture& target = *world().FindActive("Target")->GetComponent<RenderTexture>();
  // Then with the corner lamps off: a light that went out must not stay in the slots.
  for (const bool corners : {true, false}) {
    world().FindActive("Corners")->SetActive(corners);
    const Image8 screen = Shot(2);
    const Image8 picture = static_cast<GlRenderer&>(app->renderer()).ReadTarget(target);
    const std::string label = corners ? "-corners" : "";
    Keep(screen, "screen" + label);
    Keep(picture, "picture" + label);
    ASSERT_EQ(picture.width, screen.width);
    EXPECT_GT(BrightPixels(picture, 0, 0, picture.width, picture.height, 60), 2000);
    const ImageDifference d = Compare(screen, picture);
    EXPECT_LE(d.largest, 1) << label;
    EXPECT_LT(d.mean, 0.001) << label;
  }
}

}  // namespace
}  // namespace hadal::test
