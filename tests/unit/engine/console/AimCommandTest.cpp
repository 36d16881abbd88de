// The console's `aim TARGET`: it hands the centre of the target's collider to the scene's
// aimable view and reports what the view's centre ray then meets.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "platform/AimableView.h"
#include "platform/Value.h"
#include "platform/World.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// A view that looks from its object's position straight at whatever it was aimed at.
class TestAimableView : public Component, public IAimableView {
  HADAL_COMPONENT(TestAimableView)
 public:
  // Starts at the world origin, so until the first AimAt viewDirection points from the object
  // towards (0, 0, 0).
  Vec3 aimedAt{};
  // Goes up once for each AimAt, which lets the error cases prove that a refused command left the
  // view alone.
  int aims = 0;
  void AimAt(Vec3 p) override {
    aimedAt = p;
    ++aims;
  }
  Vec3 viewOrigin() const override { return transform().position(); }
  // Worked out anew on each call from the object's current position. With the eye at (0, 1, 0)
  // aimed at (2.5, 1.5, 3), it is (2.5, 0.5, 3) scaled to length one.
  Vec3 viewDirection() const override { return Normalized(aimedAt - transform().position()); }
  static void Declare(Declaration<TestAimableView>& d) { d.field("aims", &TestAimableView::aims); }
};
HADAL_REGISTER_COMPONENT(TestAimableView);

class Aim : public ::testing::Test {
 protected:
  // Takes the comma-separated objects without the enclosing array, so callers can join kEye with
  // further objects. One frame runs before the command under test.
  void Open(const std::string& objects) {
    t.Open("Aim", R"({"objects": [)" + objects + "]}");
    t.Step();
  }
  // Builds a new Console for each line, so `failed` tells of this line alone. The whole output is
  // parsed as one JSON value.
  Value Run(const std::string& line) {
    std::ostringstream out;
    Console console(t.engine(), out);
    console.Execute(line);
    failed = console.failed();
    return ParseJson(out.str());
  }
  // Null when the scene has no active object named Eye, as in the error case that holds only a
  // Knob.
  TestAimableView* view() {
    SceneObject* o = t.world().FindActive("Eye");
    return o ? o->GetComponent<TestAimableView>() : nullptr;
  }

  test::TestEngine t;
  bool failed = false;
};

const char* kEye =
    R"({"name": "Eye", "position": [0, 1, 0], "components": [{"type": "TestAimableView"}]})";

TEST_F(Aim, AimsAtTheCentreOfTheCollidersShapeAndSaysWhatTheRayMeets) {
  Open(std::string(kEye) + R"(,
    {"name": "Panel", "position": [2, 1, 3], "rotation": [0, 90, 0], "children": [
      {"name": "Knob", "position": [0, 0.5, 0], "components": [
        {"type": "BoxCollider", "size": [0.2, 0.2, 0.2], "center": [0, 0, 0.5]}]}]})");
  const Value answer = Run("aim Panel/Knob");
  // Stops here on an error answer, which need not have the members that are dereferenced below.
  ASSERT_FALSE(failed) << ToJson(answer);
  // The collider's centre is half a unit along the knob's own z, which the panel turned to +x.
  const Vec3 want{2.5f, 1.5f, 3};
  EXPECT_NEAR(view()->aimedAt.x, want.x, 1e-5);
  EXPECT_NEAR(view()->aimedAt.y, want.y, 1e-5);
  EXPECT_NEAR(view()->aimedAt.z, want.z, 1e-5);
  EXPECT_EQ(answer.find("target")->asString(), "Panel/Knob");
  EXPECT_EQ(answer.find("sees")->asString(), "Panel/Knob");
}

TEST_F(Aim, ReportsSomethingInTheWay) {
  Open(std::string(kEye) + R"(,
    {"name": "Knob", "position": [0, 1, 4], "components": [{"type": "BoxCollider"}]},
    {"name": "Glass", "position": [0, 1, 2], "components": [
      {"type": "BoxCollider", "size": [2, 2, 0.05]}]})");
  const Value answer = Run("aim Knob");
  ASSERT_FALSE(failed);
  // The eye looks along +z from (0, 1, 0). The pane is 0.05 thick around z = 2, so the ray meets
  // it at z = 1.975, well before the knob centred at z = 4. The answer names what was hit, not
  // what was asked for.
  EXPECT_EQ(answer.find("sees")->asString(), "Glass");
}

struct AimError {
  const char* objects;
  const char* line;
  // Only a part of the error text, so the wording around it may change.
  const char* message;
};

class AimErrors : public Aim, public ::testing::WithParamInterface<AimError> {};

TEST_P(AimErrors, AnswerWithAClearErrorAndTurnNothing) {
  const AimError c = GetParam();
  Open(c.objects);
  const Value answer = Run(c.line);
  EXPECT_TRUE(failed);
  ASSERT_NE(answer.find("error"), nullptr) << ToJson(answer);
  EXPECT_NE(answer.find("error")->asString().find(c.message), std::string::npos)
      << answer.find("error")->asString();
  // One case has no Eye at all, so there is no view whose aims could be counted.
  if (view()) {
    EXPECT_EQ(view()->aims, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimErrors,
    ::testing::Values(
        AimError{
            R"({"name": "Eye", "components": [{"type": "TestAimableView"}]}, {"name": "Bare"})",
            "aim Bare", "has no collider"},
        AimError{R"({"name": "Eye", "components": [{"type": "TestAimableView"}]})", "aim Nowhere",
                 "Nowhere"},
        AimError{R"({"name": "Knob", "components": [{"type": "BoxCollider"}]})", "aim Knob",
                 "no first-person view"},
        AimError{R"({"name": "Eye", "components": [{"type": "TestAimableView"}]})", "aim",
                 "usage: aim TARGET"}),
    test::NamedBy<&AimError::message>());

}  // namespace
}  // namespace hadal
