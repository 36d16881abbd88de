// The headless renderer: which cameras render each frame and in what order, what each sees,
// and device copies of render targets that are new every time and go when nothing holds them.
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

const char* kTwoCameras = R"({"objects": [
  {"name": "Target", "components": [{"type": "RenderTexture", "width": 320, "height": 240}]},
  {"name": "PlayerCamera", "tag": "MainCamera", "components": [{"type": "Camera", "depth": 0,
     "cullingMask": 1}]},
  {"name": "Rig", "children": [
    {"name": "Camera", "active": false, "components": [{"type": "Camera",
       "targetTexture": "Target", "cullingMask": 2}]}
  ]},
  {"name": "CabinBox", "components": [{"type": "MeshRenderer"}]},
  {"name": "Outside", "layer": 1, "components": [{"type": "MeshRenderer", "mesh": "sphere"}]},
  {"name": "Hidden", "components": [{"type": "MeshRenderer", "enabled": false}]}
]})";

class NullRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Open("Cams", kTwoCameras); }
  NullRenderer& renderer() { return dynamic_cast<NullRenderer&>(*t.engine().services().renderer); }
  RenderTexture& target() { return *t.world().FindActive("Target")->GetComponent<RenderTexture>(); }
  test::TestEngine t;
};

TEST_F(NullRendererTest, RendersTheActiveCamerasTargetsFirst) {
  t.Step();
  EXPECT_EQ(renderer().lastFrame().cameras, (std::vector<std::string>{"PlayerCamera"}));
  t.world().FindIncludingInactive("Rig/Camera")->SetActive(true);
  t.Step();
  EXPECT_EQ(renderer().lastFrame().cameras,
            (std::vector<std::string>{"Rig/Camera", "PlayerCamera"}));
  t.world().FindActive("PlayerCamera")->GetComponent<Camera>()->setEnabled(false);
  t.Step();
  EXPECT_EQ(renderer().lastFrame().cameras, (std::vector<std::string>{"Rig/Camera"}));
}

TEST_F(NullRendererTest, EachCameraSeesItsLayersAndEnabledRenderersOnly) {
  t.world().FindIncludingInactive("Rig/Camera")->SetActive(true);
  t.Step();
  // Player camera: the cabin box (layer 0); external camera: the outside sphere (layer 1).
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 2);
  t.world().FindActive("Hidden")->GetComponent<MeshRenderer>()->setEnabled(true);
  t.Step();
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 3);
}

// The plan reads the world's lists of enabled renderers: an object switched off or destroyed
// drops out of the next frame, and one switched back on is drawn again.
TEST_F(NullRendererTest, RenderersLeaveThePlanWithTheirObjects) {
  t.world().FindIncludingInactive("Rig/Camera")->SetActive(true);
  t.Step();
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 2);
  SceneObject& outside = *t.world().FindActive("Outside");
  outside.SetActive(false);
  t.Step();
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 1);
  outside.SetActive(true);
  t.world().Destroy(*t.world().FindActive("CabinBox"));
  t.Step();
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 1);
  EXPECT_EQ(t.world().FindActive("CabinBox"), nullptr);
}

// The outside and the cabin share a scene far apart: each camera leaves out the renderers that
// lie wholly outside its view (beyond its far plane, 500 by default, behind it or off to a
// side), judged by their bounding sphere, so a big or near-reaching one is still drawn and a
// terrain counts by the box it spans.
TEST_F(NullRendererTest, ACameraLeavesOutWhatLiesWhollyOutsideItsView) {
  t.world().FindIncludingInactive("Rig/Camera")->SetActive(true);
  SceneObject& outside = *t.world().FindActive("Outside");
  outside.transform().setPosition({0, 0, 600});
  t.Step();
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 1);
  outside.transform().setLocalScale({250, 250, 250});  // now it reaches to within 475
  t.Step();
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 2);
  outside.transform().setLocalScale({1, 1, 1});
  for (const Vec3 at : {Vec3{0, 0, -5}, Vec3{50, 0, 5}, Vec3{0, -50, 5}}) {
    outside.transform().setPosition(at);
    t.Step();
    EXPECT_EQ(renderer().lastFrame().meshesDrawn, 1) << "behind or beside the camera";
  }
  outside.transform().setPosition({0, 0, -0.3f});  // behind, but its sphere reaches in front
  t.Step();
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 2);

  test::TestEngine far;
  far.Open("Far", R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "farClipPlane": 60}]},
    {"name": "Floor", "position": [-20, -50, -20], "components": [
      {"type": "Terrain", "size": [400, 10, 400], "resolution": 3},
      {"type": "MeshRenderer", "mesh": "terrain"}]},
    {"name": "FarFloor", "position": [300, -50, 300], "components": [
      {"type": "Terrain", "size": [100, 10, 100], "resolution": 3},
      {"type": "MeshRenderer", "mesh": "terrain"}]}]})");
  far.Step();
  EXPECT_EQ(dynamic_cast<NullRenderer&>(*far.engine().services().renderer).lastFrame().meshesDrawn,
            1)
      << "the floor under the camera, not the far one";
}

// Headless frames only count; the plan is made when someone asks, once for each frame.
TEST_F(NullRendererTest, PlansOnlyWhenAskedAndOnceAFrame) {
  auto& null = static_cast<NullRenderer&>(renderer());
  t.Step(10);
  EXPECT_EQ(null.plansMade(), 0);
  EXPECT_EQ(renderer().lastFrame().frame, 10);
  EXPECT_EQ(renderer().lastFrame().meshesDrawn, 1);
  EXPECT_EQ(null.plansMade(), 1);
  t.Step();
  EXPECT_EQ(renderer().lastFrame().frame, 11);
  EXPECT_EQ(null.plansMade(), 2);
}

TEST_F(NullRendererTest, EveryCopyIsANewTextureOfTheTargetsSize) {
  const Texture a = target().CopyToTexture();
  const Texture b = target().CopyToTexture();
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a.kind(), TextureKind::Copy);
  EXPECT_EQ(a.width(), 320);
  EXPECT_EQ(a.height(), 240);
  EXPECT_FALSE(a == target().texture());
  EXPECT_EQ(renderer().texturesCopied(), 2);
}

TEST_F(NullRendererTest, ACopyGoesWhenNothingRefersToIt) {
  Texture kept = target().CopyToTexture();
  {
    const Texture dropped = target().CopyToTexture();
    EXPECT_EQ(renderer().liveCopies(), 2);
  }
  EXPECT_EQ(renderer().liveCopies(), 1);
  kept = target().CopyToTexture();  // a new picture replaces the old one
  EXPECT_EQ(renderer().liveCopies(), 1);
  EXPECT_EQ(renderer().texturesCopied(), 3);
}

TEST_F(NullRendererTest, MainCameraIsTheTaggedOne) {
  Camera* main = Camera::Main(t.world());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->object().name(), "PlayerCamera");
}

}  // namespace
}  // namespace hadal
