// What the renderer draws of a scene: a lit box where the camera says it is, a render target's
// picture on a quad, copied on the device and independent of later frames, and a new scene
// that keeps only the programs it draws with.
#include "engine/core/WorldControl.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

std::string LitBoxScene(Vec3 box) {
  return R"({"objects": [
    {"name": "Materials", "active": false, "children": [
      {"name": "Red", "components": [{"type": "Material", "colors": {"_Color": [1, 0.2, 0.1]},
         "floats": {"_Glossiness": 0}}]}]},
    {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 60,
       "backgroundColor": [0, 0, 0], "ambientColor": [0, 0, 0]}]},
    {"name": "Box", "position": [)" +
         std::to_string(box.x) + "," + std::to_string(box.y) + "," + std::to_string(box.z) +
         R"(], "rotation": [20, 30, 0], "components": [{"type": "MeshRenderer",
       "material": "Materials/Red"}]},
    {"name": "Lamp", "position": [0, 1, 0], "components": [{"type": "Light", "range": 30,
       "intensity": 1.5}]}
  ]})";
}

class LitBox : public RenderTest, public ::testing::WithParamInterface<Vec3> {};

TEST_P(LitBox, ShowsWhereTheCameraPutsIt) {
  Open(LitBoxScene(GetParam()));
  const Image8 img = Shot();
  Keep(img, "lit");
  const Vec2 at = ScreenOf("Cam", GetParam());
  const Rgb box = MeanAround(img, static_cast<int>(at.x), static_cast<int>(at.y), 2);
  EXPECT_GT(box.r, 90) << "at " << at.x << ", " << at.y;
  EXPECT_GT(box.r, 3 * box.g);
  EXPECT_GT(box.r, 3 * box.b);
  // The mirror image of that place across the frame's centre is empty.
  const Rgb across =
      MeanAround(img, kWidth - static_cast<int>(at.x), kHeight - static_cast<int>(at.y), 2);
  EXPECT_LT(across.brightest(), 8);
  // Nothing else lit up: far fewer bright pixels than the frame has.
  EXPECT_LT(BrightPixels(img, 0, 0, kWidth, kHeight, 20), kWidth * kHeight / 4);
}

TEST_P(LitBox, IsDarkWithItsLightOff) {
  Open(LitBoxScene(GetParam()));
  world().FindActive("Lamp")->GetComponent<Light>()->setEnabled(false);
  const Image8 img = Shot();
  Keep(img, "unlit");
  const Vec2 at = ScreenOf("Cam", GetParam());
  EXPECT_LT(MeanAround(img, static_cast<int>(at.x), static_cast<int>(at.y), 2).brightest(), 8);
}

INSTANTIATE_TEST_SUITE_P(Places, LitBox,
                         ::testing::Values(Vec3{1.5f, 0, 6}, Vec3{-1.4f, 0.8f, 5},
                                           Vec3{0, -0.9f, 7}));

const char* kTargetScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "RenderTexture", "width": 64, "height": 64}]},
  {"name": "Materials", "active": false, "children": [
    {"name": "Green", "components": [{"type": "Material", "shader": "unlit",
       "colors": {"_Color": [0, 1, 0]}}]},
    {"name": "Blue", "components": [{"type": "Material", "shader": "unlit",
       "colors": {"_Color": [0, 0, 1]}}]},
    {"name": "Picture", "components": [{"type": "Material", "shader": "unlit"}]},
    {"name": "Live", "components": [{"type": "Material", "shader": "unlit",
       "textures": {"_MainTex": {"renderTexture": "Target"}}}]}]},
  {"name": "Cam", "components": [{"type": "Camera", "cullingMask": 1}]},
  {"name": "RigCam", "position": [100, 0, 0], "components": [{"type": "Camera",
     "targetTexture": "Target", "cullingMask": 2}]},
  {"name": "Subject", "layer": 1, "position": [100, 0, 2], "scale": [4, 4, 1],
   "components": [{"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Green"}]},
  {"name": "PictureQuad", "position": [-0.7, 0, 3], "components": [{"type": "MeshRenderer",
     "mesh": "quad", "material": "Materials/Picture"}]},
  {"name": "LiveQuad", "position": [0.7, 0, 3], "components": [{"type": "MeshRenderer",
     "mesh": "quad", "material": "Materials/Live"}]}
]})";

TEST_F(RenderTest, ACopiedTargetShowsWhatTheTargetHeldWhenCopied) {
  Open(kTargetScene);
  Shot(2);
  RenderTexture& target = *world().FindActive("Target")->GetComponent<RenderTexture>();
  Material& picture = *world().FindIncludingInactive("Materials/Picture")->GetComponent<Material>();
  Texture copy = target.CopyToTexture();
  EXPECT_EQ(copy.kind(), TextureKind::Copy);
  EXPECT_EQ(copy.width(), 64);
  picture.SetTexture("_MainTex", copy);
  // The subject turns blue: the live target follows, the copy keeps its green.
  world().FindActive("Subject")->GetComponent<MeshRenderer>()->setMaterial(
      world().FindIncludingInactive("Materials/Blue")->GetComponent<Material>());
  const Image8 img = Shot(2);
  Keep(img, "copy-and-live");
  const Vec2 copied = ScreenOf("Cam", {-0.7f, 0, 3});
  const Vec2 live = ScreenOf("Cam", {0.7f, 0, 3});
  const Rgb c = MeanAround(img, static_cast<int>(copied.x), static_cast<int>(copied.y), 3);
  const Rgb l = MeanAround(img, static_cast<int>(live.x), static_cast<int>(live.y), 3);
  EXPECT_GT(c.g, 200);
  EXPECT_LT(c.b, 30);
  EXPECT_GT(l.b, 200);
  EXPECT_LT(l.g, 30);
  EXPECT_EQ(app->renderer().liveCopies(), 1);
  picture.SetTexture("_MainTex", Texture());
  copy = Texture();
  EXPECT_EQ(app->renderer().liveCopies(), 0);
}

// The test card straight on, and the same card seen through a render target on a quad: both
// read white on the left, blue on the right, the dark strip at the bottom, the notch top left.
// The card fills the external camera's view exactly: 2 x 1.5 x tan 20 degrees high.
const char* kCardThroughTarget = R"({"objects": [
  {"name": "Target", "components": [{"type": "RenderTexture", "width": 224, "height": 128}]},
  {"name": "Materials", "active": false, "children": [
    {"name": "Card", "components": [{"type": "Material", "shader": "unlit",
       "textures": {"_MainTex": "testcard"}}]},
    {"name": "Live", "components": [{"type": "Material", "shader": "unlit",
       "textures": {"_MainTex": {"renderTexture": "Target"}}}]}]},
  {"name": "Cam", "components": [{"type": "Camera", "cullingMask": 1}]},
  {"name": "RigCam", "position": [100, 0, 0], "components": [{"type": "Camera",
     "targetTexture": "Target", "cullingMask": 2, "fieldOfView": 40}]},
  {"name": "Subject", "layer": 1, "position": [100, 0, 1.5], "scale": [1.911, 1.092, 1],
   "components": [{"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Card"}]},
  {"name": "Direct", "position": [-1.1, 0, 3], "scale": [1.75, 1, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Card"}]},
  {"name": "Monitor", "position": [1.1, 0, 3], "scale": [1.75, 1, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Live"}]}
]})";

class CardOrientation : public RenderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CardOrientation, ReadsTheRightWayRound) {
  Open(kCardThroughTarget);
  const Image8 img = Shot(2);
  Keep(img, GetParam());
  const Vec3 c = world().FindActive(GetParam())->transform().position();
  // Points on the quad: (u, v) from its lower-left corner, 1.75 x 1 world units.
  auto at = [&](float u, float v) {
    const Vec2 p = ScreenOf("Cam", {c.x + (u - 0.5f) * 1.75f, c.y + (v - 0.5f) * 1.0f, c.z});
    return MeanAround(img, static_cast<int>(p.x), static_cast<int>(p.y), 1);
  };
  const Rgb white = at(0.07f, 0.5f), blue = at(0.93f, 0.5f), strip = at(0.5f, 0.06f);
  const Rgb notch = at(0.02f, 0.96f), belowNotch = at(0.02f, 0.7f);
  EXPECT_GT(white.r, 180);
  EXPECT_GT(white.b, 180);
  EXPECT_GT(blue.b, 180);
  EXPECT_LT(blue.r, 60);
  EXPECT_LT(strip.brightest(), 60);
  EXPECT_LT(notch.brightest(), 90);
  EXPECT_GT(belowNotch.brightest(), 180);
}

INSTANTIATE_TEST_SUITE_P(Quads, CardOrientation, ::testing::Values("Direct", "Monitor"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(RenderTest, TheRenderTestRoomShowsItsLiveMonitorAndTexts) {
  WorldControl(world()).LoadSceneNow("RenderTest");
  ASSERT_EQ(world().activeSceneName(), "RenderTest");
  const Image8 first = Shot(20);
  Keep(first, "room");
  const Vec2 monitor =
      ScreenOf("PlayerCamera", world().FindActive("Room/Monitor/Screen")->transform().position());
  const Image8 later = Shot(30);
  Keep(later, "room-later");
  const Rgb m = MeanAround(first, static_cast<int>(monitor.x), static_cast<int>(monitor.y), 6);
  EXPECT_GT(m.brightest(), 20) << "the monitor shows the external camera";
  // The probe on the monitor turns between the two shots: the monitor's picture changes.
  int changed = 0;
  for (int dy = -15; dy <= 15; ++dy)
    for (int dx = -20; dx <= 20; ++dx) {
      const Rgb a =
          PixelAt(first, static_cast<int>(monitor.x) + dx, static_cast<int>(monitor.y) + dy);
      const Rgb b =
          PixelAt(later, static_cast<int>(monitor.x) + dx, static_cast<int>(monitor.y) + dy);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
    }
  EXPECT_GT(changed, 10);
  const FrameReport report = app->renderer().lastFrame();
  EXPECT_EQ(report.cameras, (std::vector<std::string>{"Outside/ExternalCamera", "PlayerCamera"}));
  EXPECT_GT(report.particlesDrawn, 0);
  EXPECT_GE(report.textsDrawn, 2);
}

}  // namespace
}  // namespace hadal::test

namespace hadal::test {
namespace {

TEST_F(RenderTest, AMissingPictureIsLoggedOnceAndShowsPlainlyWrong) {
  Open(R"({"objects": [
    {"name": "Materials", "active": false, "children": [{"name": "Lost", "components": [
       {"type": "Material", "shader": "unlit", "textures": {"_MainTex": "no_such_picture"}}]}]},
    {"name": "Cam", "components": [{"type": "Camera"}]},
    {"name": "Wall", "position": [0, 0, 1], "scale": [4, 4, 1], "components": [
       {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Lost"}]}]})");
  t.Logged();
  const Image8 img = Shot(3);
  Keep(img, "missing");
  const auto logged = t.Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("texture \"no_such_picture\": cannot read the picture"),
            std::string::npos)
      << logged[0];
  // Magenta and black squares: some pixels are full red and blue with no green.
  int magenta = 0;
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7) {
      const Rgb p = PixelAt(img, x, y);
      if (p.r > 200 && p.b > 200 && p.g < 30) ++magenta;
    }
  EXPECT_GT(magenta, 100);
}

// A lit room of three kinds of surface, and a card alone under no light.
const char* kRoom = R"({"objects": [
  {"name": "Materials", "active": false, "children": [
    {"name": "Matte", "components": [{"type": "Material", "colors": {"_Color": [1, 0.2, 0.1]},
       "floats": {"_Glossiness": 0}}]},
    {"name": "Plates", "components": [{"type": "Material", "textures": {"_MainTex": "checker"},
       "floats": {"_Glossiness": 0.7}}]},
    {"name": "Lamp", "components": [{"type": "Material", "shader": "unlit",
       "colors": {"_Color": [1, 0.9, 0.5]}}]}]},
  {"name": "Cam", "components": [{"type": "Camera", "ambientColor": [0.05, 0.05, 0.05]}]},
  {"name": "Wall", "position": [0, 0, 6], "scale": [8, 6, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Plates"}]},
  {"name": "Box", "position": [-1, 0, 4], "rotation": [20, 30, 0], "components": [
     {"type": "MeshRenderer", "material": "Materials/Matte"}]},
  {"name": "Bulb", "position": [1, 0.8, 4], "scale": [0.4, 0.4, 0.4], "components": [
     {"type": "MeshRenderer", "mesh": "sphere", "material": "Materials/Lamp"}]},
  {"name": "Light", "position": [0, 1, 2], "components": [{"type": "Light", "range": 12,
     "intensity": 1.2}]}
]})";
const char* kCard = R"({"objects": [
  {"name": "Materials", "active": false, "children": [
    {"name": "Card", "components": [{"type": "Material", "shader": "unlit",
       "textures": {"_MainTex": "testcard"}}]}]},
  {"name": "Cam", "components": [{"type": "Camera"}]},
  {"name": "Card", "position": [0, 0, 3], "scale": [2, 1.5, 1], "components": [
     {"type": "MeshRenderer", "mesh": "quad", "material": "Materials/Card"}]}
]})";

// The driver holds a megabyte or more for each program: a second into a new scene, those of the
// scene before that it has not drawn with are gone, and a scene opened again builds its own anew
// and looks as it did.
TEST_F(RenderTest, ANewSceneKeepsOnlyTheProgramsItDrawsWith) {
  GlRenderer& renderer = static_cast<GlRenderer&>(app->renderer());
  const int settle = GlRenderer::kSceneSettleFrames + 1;
  t.Open("Card", kCard);  // the first scene: the programs built at start are kept for it
  Shot();
  t.Open("Room", kRoom);
  const Image8 room = Shot(settle);
  const int roomPrograms = renderer.livePrograms();
  EXPECT_GE(roomPrograms, 3);
  t.Open("Card", kCard);
  Shot();
  EXPECT_EQ(renderer.livePrograms(), roomPrograms + 1) << "gone before the scene settled";
  Keep(Shot(settle), "card");
  EXPECT_EQ(renderer.livePrograms(), 1);
  t.Open("Room", kRoom);
  const Image8 again = Shot(settle);
  Keep(again, "room-again");
  EXPECT_EQ(renderer.livePrograms(), roomPrograms);
  EXPECT_GT(BrightPixels(again, 0, 0, kWidth, kHeight, 40), 1000);
  EXPECT_EQ(Compare(room, again).largest, 0);
}

}  // namespace
}  // namespace hadal::test
