// The forward pass: eight lights reach one object together, only the eight strongest count,
// lights of every kind light one object each as their kind does, a program shared by several
// light counts keeps its unused lights dark, fog swallows what is far, an emissive surface
// reads in a dark room, and the programs without fog or highlights draw what the full program
// draws where those add nothing.
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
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

}  // namespace
}  // namespace hadal::test
