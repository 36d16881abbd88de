// Screen-to-world conversion and back, for cameras drawing to the screen and to a target.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

const char* kCameras = R"({"objects": [
  {"name": "Target", "components": [{"type": "RenderTexture", "width": 200, "height": 100}]},
  {"name": "Screen", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Camera", "fieldOfView": 90}]},
  {"name": "Small", "components": [{"type": "Camera", "fieldOfView": 60,
     "targetTexture": "Target"}]}
]})";

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Open("C", kCameras); }
  Camera& Cam(const char* name) { return *t.world().FindActive(name)->GetComponent<Camera>(); }
  test::TestEngine t;
};

TEST_F(CameraTest, TheImageCentreLiesStraightAhead) {
  Camera& c = Cam("Screen");  // turned to look along +x
  const Vec3 p = c.ScreenToWorldPoint({640, 360, 5});
  EXPECT_NEAR(p.x, 6, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
}

TEST_F(CameraTest, TheImageEdgeLiesAtHalfTheFieldOfView) {
  Camera& c = Cam("Screen");
  // At a 90 degree vertical field the top edge is as far up as it is ahead.
  const Vec3 top = c.ScreenToWorldPoint({640, 720, 5});
  EXPECT_NEAR(top.y - 2, 5, 1e-3f);
  const Vec3 right = c.ScreenToWorldPoint({1280, 360, 5});
  // Looking along +x, the right of the image is -z; aspect 16:9 widens it.
  EXPECT_NEAR(3 - right.z, 5 * 1280.0f / 720.0f, 1e-3f);
}

struct ScreenPoint {
  const char* camera;
  Vec3 screen;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ScreenPoint> {};

TEST_P(CameraRoundTrip, WorldToScreenUndoesScreenToWorld) {
  Camera& c = Cam(GetParam().camera);
  const Vec3 world = c.ScreenToWorldPoint(GetParam().screen);
  const Vec3 back = c.WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, GetParam().screen.x, 1e-2f);
  EXPECT_NEAR(back.y, GetParam().screen.y, 1e-2f);
  EXPECT_NEAR(back.z, GetParam().screen.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraRoundTrip,
                         ::testing::Values(ScreenPoint{"Screen", {0, 0, 1}},
                                           ScreenPoint{"Screen", {1000, 100, 30}},
                                           ScreenPoint{"Small", {200, 100, 2}},
                                           ScreenPoint{"Small", {13, 77, 0.5f}}));

TEST_F(CameraTest, ARayLeavesTheCameraThroughThePoint) {
  Camera& c = Cam("Small");
  EXPECT_FLOAT_EQ(c.aspect(), 2);
  const ViewRay ray = c.ScreenPointToRay({100, 50});
  EXPECT_EQ(ray.origin, (Vec3{0, 0, 0}));
  EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
}

}  // namespace
}  // namespace hadal
