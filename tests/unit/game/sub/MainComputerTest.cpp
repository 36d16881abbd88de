// The external camera and the cabin monitor: taking a picture, panning and tilting, the
// readouts, the eye check after a picture, and the saved camera angles.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeManagerScript.h"
#include "game/mission/NodeScript.h"
#include "game/sub/CameraButtonScript.h"
#include "game/sub/MainComputerController.h"
#include "game/sub/SubController.h"
#include "platform/Renderer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/ui/TextElement.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::DeclaredField;
using test::Get;

// Drives the cabin monitor and its outside camera by button presses, steering and loads. A shutter
// press switches the camera on and starts a delay; when it has run out, a copy of the camera's
// image goes to the screen material, and the sub's position and heading go to the node manager,
// which ticks off a matching node. The same moment can set off the attack of the eye event.
// Steering and panning only blank the screen. Time moves in frames of kDt, so the 1 s delay takes
// 50 of them.
constexpr float kDt = 0.02f;

// Three nodes share the sub's spot and differ in heading; the fourth asks for 270 again but lies 2
// units away, beyond the PositionError of 0.5. The ticked nodes therefore show which position and
// heading a picture reported. PanLeft has neither Animator nor ButtonSound, so the tests also
// cover a bare button. HorCoors feeds the Tilt text and VertCoors the Pan text.
const char* kScene = R"({"objects": [
  {"name": "FakeSub", "position": [12, -3, 40], "components": [{"type": "SubController",
     "AccelSpeed": 1, "MaxMoveSpeed": 1, "MaxRotSpeed": 1, "Comp": "MainComputer"}],
   "children": [{"name": "Pole", "children": [
     {"name": "Cam", "components": [{"type": "RenderTexture", "width": 64, "height": 32}]}]}]},
  {"name": "NodeManager", "components": [{"type": "NodeManagerScript", "PositionError": 0.5,
     "AngleError": 0.5}]},
  {"name": "NodeMarkersWrapper"},
  {"name": "Heading270", "tag": "NodeTag", "position": [12, -3, 40], "components": [
    {"type": "NodeScript", "MarkerTemplate": "ComputerTestMarker", "PictureAngle": 270}]},
  {"name": "Heading0", "tag": "NodeTag", "position": [12, -3, 40], "components": [
    {"type": "NodeScript", "MarkerTemplate": "ComputerTestMarker", "PictureAngle": 0}]},
  {"name": "Heading90", "tag": "NodeTag", "position": [12, -3, 40], "components": [
    {"type": "NodeScript", "MarkerTemplate": "ComputerTestMarker", "PictureAngle": 90}]},
  {"name": "Heading270Elsewhere", "tag": "NodeTag", "position": [14, -3, 40], "components": [
    {"type": "NodeScript", "MarkerTemplate": "ComputerTestMarker", "PictureAngle": 270}]},
  {"name": "Screen", "components": [{"type": "Material", "shader": "screen"}]},
  {"name": "MainComputer", "components": [{"type": "MainComputerController",
     "TargetMat": "Screen", "RenderTex": "FakeSub/Pole/Cam", "RotationAmount": 10,
     "CameraPole": "FakeSub/Pole", "Camera": "FakeSub/Pole/Cam", "DefaultTex": "testcard",
     "HorCoors": "Panel/Tilt", "VertCoors": "Panel/Pan", "PictureDelay": 1,
     "TakePictureSound": "MainComputer", "VisualAnimator": "Shutter"},
    {"type": "AudioSource"}]},
  {"name": "Shutter", "components": [
    {"type": "CameraButtonScript", "TakePictureButton": true, "Comp": "MainComputer",
     "ButtonSound": "Shutter"},
    {"type": "AudioSource"},
    {"type": "Animator", "clips": [{"name": "DoPush", "keys": [{"time": 0}, {"time": 0.1}]}]}]},
  {"name": "PanRight", "position": [0, 1, 0], "components": [
    {"type": "CameraButtonScript", "RotateDir": [0, 1, 0], "Comp": "MainComputer"},
    {"type": "Animator", "clips": [{"name": "DoPush", "keys": [{"time": 0},
      {"time": 0.06, "position": [0, -0.02, 0]}, {"time": 0.2}]}]}]},
  {"name": "PanLeft", "components": [
    {"type": "CameraButtonScript", "RotateDir": [0, -1, 0], "Comp": "MainComputer"}]},
  {"name": "Panel", "children": [
    {"name": "Tilt", "components": [{"type": "TextElement"}]},
    {"name": "Pan", "components": [{"type": "TextElement"}]}]}
]})";

class MainComputer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before the scene opens, because the nodes in it name this template for their
    // markers.
    t.world().scenes().AddTemplateText(
        "ComputerTestMarker",
        R"({"name": "Marker", "tag": "NodeMarker", "components": [{"type": "MapMarkerScript"}]})");
    t.Open("Computer", kScene);
    t.Step();
  }
  MainComputerController& computer() { return Get<MainComputerController>(t, "MainComputer"); }
  SubController& sub() { return Get<SubController>(t, "FakeSub"); }
  // Which nodes (all but one at the sub's spot, one per heading) a picture has ticked off.
  std::vector<std::string> done() {
    std::vector<std::string> out;
    // The result follows the order of this list, not the order of ticking. Every node must have
    // its marker by now, as MyMarker is used unchecked.
    for (const char* n : {"Heading270", "Heading0", "Heading90", "Heading270Elsewhere"})
      if (Get<NodeScript>(t, n).MyMarker->Status) out.push_back(n);
    return out;
  }
  Material& screen() { return Get<Material>(t, "Screen"); }
  Texture shown() { return screen().GetTexture("_MainTex"); }
  // The idle picture is recognised by its name, which must match DefaultTex in the scene.
  bool idle() { return shown().name() == "testcard"; }
  // The camera is inactive except while a picture develops, so a search among active objects would
  // usually miss it.
  SceneObject& camera() { return *t.world().FindIncludingInactive("FakeSub/Pole/Cam"); }
  // Goes through the button's own interaction, so its click and movement are covered too. No time
  // passes until the test steps.
  void Press(const char* button) { Get<CameraButtonScript>(t, button).DoInteraction(); }
  int plays(const char* object) { return t.Plays(Get<AudioSource>(t, object)); }
  std::string text(const char* readout) {
    return Get<TextElement>(t, std::string("Panel/") + readout).text;
  }
  // Reads the angles from the saved record, which gives the values as they stand between frames,
  // before the readouts catch up.
  MainComputerController::MainComputerData angles() {
    return std::any_cast<MainComputerController::MainComputerData>(computer().SaveData());
  }
  static constexpr int kDelayFrames = 50;  // PictureDelay 1 s

  test::TestEngine t{kDt};
};

TEST_F(MainComputer, StartsWithTheCameraOffAndTheIdlePictureOnBothScreenProperties) {
  EXPECT_FALSE(camera().activeSelf());
  EXPECT_TRUE(idle());
  EXPECT_EQ(screen().GetTexture("_EmissionMap"), shown());
  EXPECT_EQ(computer().MyID(), "Main_Computer");
}

TEST_F(MainComputer, APictureDevelopsForTheDelayThenShowsACopyAndReportsPositionAndHeading) {
  // The sub has no parent, so its local heading is also its heading in the world.
  sub().transform().setLocalEulerAngles({0, 270, 0});
  Press("Shutter");
  EXPECT_TRUE(camera().activeSelf());
  EXPECT_TRUE(idle());
  EXPECT_EQ(plays("MainComputer"), 1);
  EXPECT_EQ(plays("Shutter"), 1);
  EXPECT_EQ(ObjectDiagnostics::LastTrigger(Get<Animator>(t, "Shutter")), "DoPush");
  // 48 frames are 0.96 s, just short of the delay; the three after them reach 1.02 s. The slack on
  // both sides keeps float rounding of the summed frames from deciding the test.
  t.Step(kDelayFrames - 2);
  EXPECT_TRUE(idle());
  EXPECT_TRUE(done().empty());
  t.Step(3);
  // The screen holds a copy rather than the live render texture, with that texture's 64 by 32
  // size, so it stays up after the camera goes off.
  EXPECT_EQ(shown().kind(), TextureKind::Copy);
  EXPECT_EQ(shown().width(), 64);
  EXPECT_EQ(shown().height(), 32);
  EXPECT_EQ(screen().GetTexture("_EmissionMap"), shown());
  EXPECT_FALSE(camera().activeSelf());
  // The sub's position and heading reached the node manager: only the node at (12, 40) that
  // asks for heading 270 is done.
  EXPECT_EQ(done(), std::vector<std::string>{"Heading270"});
}

TEST_F(MainComputer, ASecondPressWhileDevelopingGivesNoSecondPictureButStillClicks) {
  Press("Shutter");
  t.Step(10);
  Press("Shutter");
  // 150 frames would be enough for a second picture to develop, had the press been queued.
  t.Step(kDelayFrames * 3);
  EXPECT_EQ(done(), std::vector<std::string>{"Heading0"});
  EXPECT_EQ(plays("MainComputer"), 1);
  EXPECT_EQ(plays("Shutter"), 2);
  // The click belongs to the button and sounds on both presses; the push is triggered only when a
  // picture really starts.
  EXPECT_EQ(ObjectDiagnostics::TriggerCount(Get<Animator>(t, "Shutter")), 1);
}

TEST_F(MainComputer, SteeringOrPanningBlanksTheMonitorButDoesNotStopAPicture) {
  Press("Shutter");
  t.Step(kDelayFrames + 1);
  ASSERT_FALSE(idle());
  sub().AddVelocity(1, {});
  EXPECT_TRUE(idle()) << "steering puts the idle picture back";
  Press("Shutter");
  // Ten frames into the delay the screen is blanked, and 50 more carry it past its end, so the
  // picture must arrive without a restarted countdown.
  t.Step(10);
  Press("PanRight");
  sub().AddVelocity(1, {});
  EXPECT_TRUE(idle());
  t.Step(kDelayFrames);
  EXPECT_FALSE(idle()) << "the picture still comes at completion";
  EXPECT_EQ(done(), std::vector<std::string>{"Heading0"});
  computer().ResetScreen();
  EXPECT_TRUE(idle());
}

// Memory stays flat however many pictures are taken: a replaced picture is let go.
TEST_F(MainComputer, APictureThatIsReplacedIsReleased) {
  Press("Shutter");
  t.Step(kDelayFrames + 1);
  // A weak reference is needed: keeping the Texture itself would hold the picture alive and defeat
  // the check.
  const std::weak_ptr<TextureData> first = shown().weak();
  ASSERT_FALSE(first.expired());
  for (int i = 0; i < 10; ++i) {
    Press("Shutter");
    t.Step(kDelayFrames + 1);
  }
  EXPECT_TRUE(first.expired());
  // One picture before the loop and ten in it make 11 copies, of which only the one on the screen
  // may still live.
  EXPECT_EQ(t.engine().diagnostics().renderer->texturesCopied(), 11);
  EXPECT_EQ(t.engine().diagnostics().renderer->liveCopies(), 1);
  // Blanking the monitor drops the last copy too, so none is left.
  sub().AddVelocity(1, {});
  t.Step();
  EXPECT_EQ(t.engine().diagnostics().renderer->liveCopies(), 0);
}

struct PanCase {
  float start;
  const char* button;
  float expected;
  const char* readout;
};

class CameraPan : public MainComputer, public ::testing::WithParamInterface<PanCase> {};

// Exactly 360 stays 360.
TEST_P(CameraPan, PanButtonsStepByTheRotationAmountAndWrapAround) {
  const PanCase& c = GetParam();
  // The record holds the tilt first, then the pan. Loading it gives each case an exact starting
  // angle.
  computer().LoadData(MainComputerController::MainComputerData{5, c.start});
  Press(c.button);
  EXPECT_FLOAT_EQ(angles().VertRot, c.expected);
  t.Step();
  EXPECT_EQ(text("Pan"), c.readout);
  // A transform turned by 360 reads back as 0, though the saved angle stays 360.
  EXPECT_NEAR(t.world().FindActive("FakeSub/Pole")->transform().localEulerAngles().y,
              c.expected >= 360 ? 0 : c.expected, 1e-3);
}

// One step is 10 degrees: 355 + 10 = 365 becomes 5, and 5 - 10 = -5 becomes 355. The readout pads
// to three digits, so 5 is shown as 005.
INSTANTIATE_TEST_SUITE_P(Wrap, CameraPan,
                         ::testing::Values(PanCase{355, "PanRight", 5, "x - 005"},
                                           PanCase{5, "PanLeft", 355, "x - 355"},
                                           PanCase{350, "PanRight", 360, "x - 360"},
                                           PanCase{80, "PanRight", 90, "x - 090"},
                                           PanCase{0, "PanLeft", 350, "x - 350"}));

TEST_F(MainComputer, PanningPutsTheIdlePictureBackAndMakesNoSound) {
  Press("Shutter");
  t.Step(kDelayFrames + 1);
  Press("PanLeft");
  EXPECT_TRUE(idle());
  // The single click is the shutter's own from the first press.
  EXPECT_EQ(plays("Shutter"), 1);
}

// A pan button dips on every press and comes back up; one without an Animator pans all the same.
TEST_F(MainComputer, APanButtonDipsOnEveryPressAndComesBackUp) {
  auto& push = Get<Animator>(t, "PanRight");
  const auto height = [&] {
    return t.world().FindIncludingInactive("PanRight")->transform().localPosition().y;
  };
  for (int press = 1; press <= 2; ++press) {
    Press("PanRight");
    // Three frames are 0.06 s, the time of the clip's lowest key. The 15 after them reach 0.36 s,
    // past its end at 0.2 s, so the next press starts from rest.
    t.Step(3);
    EXPECT_EQ(ObjectDiagnostics::TriggerCount(push), press);
    EXPECT_LT(height(), 0.995f) << "press " << press << " pushes the button in";
    t.Step(15);
    EXPECT_NEAR(height(), 1.0f, 1e-4f) << "press " << press << " lets it spring back";
  }
  Press("PanLeft");
  t.Step();
  // Two presses right and one left give 10 + 10 - 10 = 10.
  EXPECT_EQ(text("Pan"), "x - 010");
  EXPECT_EQ(ObjectDiagnostics::TriggerCount(push), 2);
}

// The readout is written on physics steps, which come before the frame step that holds the
// tilt; so it shows the held tilt from the second frame on.
TEST_F(MainComputer, TheTiltIsHeldAtFiveWhateverRotateCamOrALoadWrites) {
  t.Step();
  // The readout shows the tilt with its sign turned: a held tilt of 5 reads -005.
  EXPECT_EQ(text("Tilt"), "y - -005");
  // 5 + 40 = 45, and the next call's 445 is cut to 90. Both are read before a step, since the next
  // frame puts 5 back.
  computer().RotateCam({40, 0, 0});
  EXPECT_FLOAT_EQ(angles().HorRot, 45.0f);
  computer().RotateCam({400, 0, 0});
  EXPECT_FLOAT_EQ(angles().HorRot, 90.0f) << "clamped to 90";
  t.Step();
  EXPECT_FLOAT_EQ(angles().HorRot, 5.0f);
  t.Step();
  EXPECT_EQ(text("Tilt"), "y - -005");
  EXPECT_NEAR(camera().transform().localEulerAngles().x, 5, 1e-3);
  // The record's -60 is overwritten by the held tilt, while its pan of 120 is kept.
  computer().LoadData(MainComputerController::MainComputerData{-60, 120});
  t.Step();
  EXPECT_FLOAT_EQ(angles().HorRot, 5.0f);
  EXPECT_EQ(text("Pan"), "x - 120") << "the loaded pan is back from the next frame";
  EXPECT_NEAR(t.world().FindActive("FakeSub/Pole")->transform().localEulerAngles().y, 120, 1e-3);
}

TEST_F(MainComputer, LoadOfAnotherRecordTypeIsAnError) {
  // std::bad_any_cast does not derive from std::runtime_error, so letting a failed cast escape as
  // it is would not satisfy this.
  EXPECT_THROW(computer().LoadData(records::DepthMeterScript::DepthData{0.5f}), std::runtime_error);
}

struct EyeCheckCase {
  float heading;
  bool attack;
};

class PictureOfTheEye : public MainComputer, public ::testing::WithParamInterface<EyeCheckCase> {};

TEST_P(PictureOfTheEye, APictureFacingTheEyeReportsThenSetsOffTheAttack) {
  sub().transform().setLocalEulerAngles({0, GetParam().heading, 0});
  // Arms the eye event by hand; without it a picture at any heading sets off nothing.
  sub().DoingEye = true;
  Press("Shutter");
  t.Step(kDelayFrames + 1);
  if (GetParam().heading == 90) {
    EXPECT_EQ(done(), std::vector<std::string>{"Heading90"});
  }
  // Starting the attack uses up the event; a picture facing elsewhere leaves it armed for the next
  // one.
  EXPECT_EQ(sub().DoingEye, !GetParam().attack);
  EXPECT_EQ(DeclaredField<bool>(sub(), "DoAttack"), GetParam().attack);
  if (GetParam().attack) {
    // Set off in the frame the picture completed, so it strikes 2.3 s after the picture.
    EXPECT_NEAR(DeclaredField<float>(sub(), "MonsterAttackDelay"), 2.3f, kDt + 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Headings, PictureOfTheEye,
                         ::testing::Values(EyeCheckCase{90, true}, EyeCheckCase{0, false},
                                           EyeCheckCase{180, false}, EyeCheckCase{200, false}));

TEST_F(MainComputer, WithoutTheEyeEventAPictureSetsOffNothing) {
  // The same heading that sets off the attack above, so the unarmed event is the only difference.
  sub().transform().setLocalEulerAngles({0, 90, 0});
  Press("Shutter");
  t.Step(kDelayFrames + 1);
  EXPECT_FALSE(DeclaredField<bool>(sub(), "DoAttack"));
}

}  // namespace
}  // namespace hadal
