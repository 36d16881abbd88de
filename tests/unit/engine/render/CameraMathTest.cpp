// What a camera's frustum leaves out: only what lies wholly outside one of its planes.
#include <gtest/gtest.h>

#include "engine/render/CameraMath.h"
#include "platform/render/Camera.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

struct SphereCase {
  const char* what;
  glm::vec3 center;
  float radius;
  bool seen;
};

class CameraFrustum : public ::testing::TestWithParam<SphereCase> {};

TEST_P(CameraFrustum, LeavesOutOnlyWhatLiesWhollyOutside) {
  test::TestEngine t;
  // A camera at the origin looking along +z, 90 degrees high, square picture, 0.1 to 50.
  t.Open("F", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera",
      "fieldOfView": 90, "nearClipPlane": 0.1, "farClipPlane": 50}]}]})");
  const Camera& cam = *t.world().FindActive("Cam")->GetComponent<Camera>();
  const Frustum f(ProjectionMatrix(cam, 1) * ViewMatrix(cam.transform()));
  EXPECT_EQ(f.MaySee(GetParam().center, GetParam().radius), GetParam().seen) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Spheres, CameraFrustum,
    ::testing::Values(SphereCase{"ahead", {0, 0, 5}, 0.1f, true},
                      SphereCase{"behind", {0, 0, -5}, 1, false},
                      SphereCase{"behind but reaching past the eye", {0, 0, -0.5f}, 1, true},
                      SphereCase{"beyond the far plane", {0, 0, 52}, 1, false},
                      SphereCase{"just past the right edge", {5.6f, 0, 5}, 0.5f, true},
                      SphereCase{"wholly right of the view", {7, 0, 5}, 0.5f, false},
                      SphereCase{"wholly above the view", {0, 7, 5}, 0.5f, false}),
    test::NamedBy<&SphereCase::what>());

}  // namespace
}  // namespace hadal
