// The external camera on the real game scene: a survey node photographed from 10 and from 30
// units is a clear picture (its structure stands out from the dark water, its own shades
// survive and nothing burns out to white) with grain on it, and marine snow drifts through
// the camera's light.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/WorldControl.h"
#include "game/sub/MainComputerController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderTexture.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

int Luma(const Rgb& c) {
  return (c.r * 3 + c.g * 6 + c.b) / 10;
}

class CameraPicture : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WorldControl(world()).LoadSceneNow("MainScene");
    Shot(2);
    node = world().FindActiveWithTag("NodeTag");
    ASSERT_NE(node, nullptr);
    computer = world().FindActive("MainComputer")->GetComponent<MainComputerController>();
    ASSERT_NE(computer, nullptr);
    snow = world().FindIncludingInactive("Outside/FakeSub/CameraPole/Camera/MarineSnow");
    ASSERT_NE(snow, nullptr);
  }

  // The drawn parts of the node's structure.
  std::vector<MeshRenderer*> Parts() const {
    std::vector<MeshRenderer*> parts;
    std::vector<const SceneObject*> open{node};
    while (!open.empty()) {
      const SceneObject* o = open.back();
      open.pop_back();
      if (!o->activeInHierarchy()) continue;
      if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) parts.push_back(r);
      for (const SceneObject* c : o->children()) open.push_back(c);
    }
    return parts;
  }
  // The middle of the node's structure: the mean of its drawn parts.
  Vec3 StructureCentre() const {
    Vec3 sum{};
    const std::vector<MeshRenderer*> parts = Parts();
    for (const MeshRenderer* r : parts) sum += r->transform().position();
    return parts.empty() ? node->transform().position()
                         : sum * (1.0f / static_cast<float>(parts.size()));
  }

  // Puts the sub so that its camera is `distance` units from the structure, on the side the
  // node is meant to be photographed from, looking at it; then takes a picture as the shutter
  // does and returns what the camera drew last.
  Image8 PictureFrom(float distance) {
    const Vec3 centre = StructureCentre();
    Vec3 away = node->transform().position() - centre;
    away.y = 0;
    const float len = std::sqrt(away.x * away.x + away.z * away.z);
    away = len > 0.5f ? away * (1.0f / len) : Vec3{0, 0, -1};
    const float heading = std::atan2(-away.x, -away.z) * 180.0f / 3.14159265f;
    SceneObject& sub = *world().FindActive("FakeSub");
    sub.transform().setEulerAngles({0, heading, 0});
    // The lens sits 1.6 ahead of the sub's centre and 0.6 above it.
    sub.transform().setPosition(centre + away * (distance + 1.6f) - Vec3{0, 0.6f, 0});
    computer->TakePicture();
    const int frames = static_cast<int>(std::ceil(computer->PictureDelay * 60)) + 5;
    Shot(frames);
    return static_cast<GlRenderer&>(app->renderer()).ReadTarget(*computer->RenderTex);
  }

  SceneObject* node = nullptr;
  MainComputerController* computer = nullptr;
  SceneObject* snow = nullptr;
};

TEST_F(CameraPicture, ANodeFrom10And30UnitsIsClearGrainyAndNeverBurnsOut) {
  snow->SetActive(false);  // specks would count as the node below
  for (const float distance : {10.0f, 30.0f}) {
    const std::string label = std::to_string(static_cast<int>(distance)) + "units";
    // A first picture from the spot may complete the node and switch its lamps; the two that
    // are compared see the same lamps.
    PictureFrom(distance);
    const Image8 with = PictureFrom(distance);
    // Without the structure, its lamps still lit: their light on the rocks about it is no part
    // of the node's picture.
    const std::vector<MeshRenderer*> parts = Parts();
    for (MeshRenderer* r : parts) r->setEnabled(false);
    const Image8 without = PictureFrom(distance);
    for (MeshRenderer* r : parts) r->setEnabled(true);
    Keep(with, label);
    Keep(without, label + "-empty");
    ASSERT_EQ(with.width, computer->RenderTex->width);

    // The node's pixels: where the picture changes when the node is gone (measured on the mean
    // of each pixel's neighbourhood, so that the grain of two pictures does not count).
    std::vector<int> nodeLuma, waterLuma;
    int white = 0;
    for (int y = 1; y + 1 < with.height; ++y)
      for (int x = 1; x + 1 < with.width; ++x) {
        const Rgb a = PixelAt(with, x, y);
        const int change = Luma(MeanAround(with, x, y, 1)) - Luma(MeanAround(without, x, y, 1));
        if (std::abs(change) > 12) {
          nodeLuma.push_back(Luma(a));
          if (a.r > 235 && a.g > 235 && a.b > 235) ++white;
        } else {
          waterLuma.push_back(Luma(PixelAt(without, x, y)));
        }
      }
    ASSERT_FALSE(waterLuma.empty()) << label;
    const std::size_t picture = static_cast<std::size_t>(with.width * with.height);
    // Big enough to read: a node at 30 units still covers some hundred pixels.
    EXPECT_GT(nodeLuma.size(), picture / 400) << label;
    std::sort(nodeLuma.begin(), nodeLuma.end());
    std::sort(waterLuma.begin(), waterLuma.end());
    const int nodeMedian = nodeLuma.empty() ? 0 : nodeLuma[nodeLuma.size() / 2];
    const int waterMedian = waterLuma[waterLuma.size() / 2];
    EXPECT_GT(nodeMedian - waterMedian, 25) << label << ": the node stands out from the water";
    // Not a blob: the structure keeps shades of its own, and next to none of it is white.
    if (!nodeLuma.empty()) {
      const int spread = nodeLuma[nodeLuma.size() * 9 / 10] - nodeLuma[nodeLuma.size() / 10];
      EXPECT_GT(spread, 20) << label;
    }
    EXPECT_LT(white, static_cast<int>(nodeLuma.size() / 20) + 1) << label << ": burnt out";
    // Dark water with grain on it, not one flat colour.
    const int grain = waterLuma[waterLuma.size() * 9 / 10] - waterLuma[waterLuma.size() / 10];
    EXPECT_GE(grain, 3) << label;
    EXPECT_LT(waterMedian, 60) << label << ": the deep stays dark";
  }
}

TEST_F(CameraPicture, MarineSnowDriftsThroughTheLight) {
  node->SetActive(false);
  snow->SetActive(false);
  const Image8 clear = PictureFrom(20);
  snow->SetActive(true);
  const ParticleEmitter& flakes = *snow->GetComponent<ParticleEmitter>();
  const Image8 first = PictureFrom(20);
  EXPECT_GT(flakes.particleCount(), 100) << "the box is full as soon as the camera is on";
  const Image8 second = PictureFrom(20);
  Keep(first, "snow");
  // Small bright specks over the water, and not the same ones in the next picture.
  auto specks = [&](const Image8& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (Luma(PixelAt(img, x, y)) - Luma(PixelAt(clear, x, y)) > 15) ++n;
    return n;
  };
  const int shown = specks(first);
  EXPECT_GT(shown, 30);
  EXPECT_LT(shown, first.width * first.height / 8) << "snow, not a fog bank";
  EXPECT_GT(Compare(first, second).mean, 0.3);
}

}  // namespace
}  // namespace hadal::test
