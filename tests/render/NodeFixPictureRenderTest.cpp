// Every survey node photographed as the pilot does it: the sub stopped on the node's fix, on
// its bearing, the shutter pressed. The structure must sit well inside the picture (not a
// sliver at an edge under the monitor's bezel) and the rock about it must not burn out to a
// white glare in the camera's light.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/WorldControl.h"
#include "game/mission/NodeScript.h"
#include "game/sub/MainComputerController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "support/RenderFixture.h"

namespace hadal::test {
namespace {

int Luma(const Rgb& c) {
  return (c.r * 3 + c.g * 6 + c.b) / 10;
}

class NodeFixPicture : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WorldControl(world()).LoadSceneNow("MainScene");
    Shot(2);
    computer = world().FindActive("MainComputer")->GetComponent<MainComputerController>();
    ASSERT_NE(computer, nullptr);
    if (SceneObject* snow =
            world().FindIncludingInactive("Outside/FakeSub/CameraPole/Camera/MarineSnow"))
      snow->SetActive(false);  // specks would count as the node
  }
  static std::vector<MeshRenderer*> Parts(SceneObject* node) {
    std::vector<MeshRenderer*> parts;
    std::vector<SceneObject*> open{node};
    while (!open.empty()) {
      SceneObject* o = open.back();
      open.pop_back();
      if (!o->activeInHierarchy()) continue;
      if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) parts.push_back(r);
      for (SceneObject* c : o->children()) open.push_back(c);
    }
    return parts;
  }
  Image8 PictureFromTheFix(SceneObject& node) {
    SceneObject& sub = *world().FindActive("FakeSub");
    sub.transform().setPosition(node.transform().position());
    sub.transform().setEulerAngles({0, node.GetComponent<NodeScript>()->PictureAngle, 0});
    computer->TakePicture();
    Shot(static_cast<int>(std::ceil(computer->PictureDelay * 60)) + 5);
    return static_cast<GlRenderer&>(app->renderer()).ReadTarget(*computer->RenderTex);
  }
  MainComputerController* computer = nullptr;
};

TEST_F(NodeFixPicture, EachNodeFromItsFixIsFramedAndNothingGlares) {
  int seen = 0;
  for (int i = 1; i <= 12; ++i) {
    SceneObject* node = world().FindIncludingInactive("SurveyNodes/SurveyNode" + std::to_string(i));
    if (!node) continue;
    ++seen;
    const std::string label = "node" + std::to_string(i);
    PictureFromTheFix(*node);  // the first may complete the node and switch its lamps
    const Image8 with = PictureFromTheFix(*node);
    const std::vector<MeshRenderer*> parts = Parts(node);
    for (MeshRenderer* r : parts) r->setEnabled(false);
    const Image8 without = PictureFromTheFix(*node);
    for (MeshRenderer* r : parts) r->setEnabled(true);
    Keep(with, label);

    long count = 0, sumY = 0, glare = 0;
    for (int y = 1; y + 1 < with.height; ++y)
      for (int x = 1; x + 1 < with.width; ++x) {
        if (Luma(PixelAt(with, x, y)) > 200) ++glare;
        const int change = Luma(MeanAround(with, x, y, 1)) - Luma(MeanAround(without, x, y, 1));
        if (std::abs(change) > 12) {
          ++count;
          sumY += y;
        }
      }
    const long picture = static_cast<long>(with.width) * with.height;
    ASSERT_GT(count, picture / 400) << label << ": the node is in the picture";
    // The structure's middle lies in the middle three fifths of the picture's height.
    const double middle = static_cast<double>(sumY) / static_cast<double>(count) / with.height;
    EXPECT_GT(middle, 0.2) << label << ": the node sits on the picture's edge";
    EXPECT_LT(middle, 0.8) << label << ": the node sits on the picture's edge";
    EXPECT_LT(glare, picture / 10) << label << ": the rock burns out in the light";
  }
  EXPECT_GT(seen, 0) << "the route has nodes";
}

}  // namespace
}  // namespace hadal::test
