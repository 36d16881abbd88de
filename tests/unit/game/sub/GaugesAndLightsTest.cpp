// The depth gauge, the oxygen lamps, the emergency lighting and the flickering light.
#include <gtest/gtest.h>

#include "game/sub/DepthMeterScript.h"
#include "game/sub/FlickerLightScript.h"
#include "game/sub/HeadingDialScript.h"
#include "game/sub/LightControlScript.h"
#include "game/sub/OxIndicatorScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::DeclaredField;
using test::Get;

// Holds one cabin scene with a depth gauge, four oxygen lamps, the cabin lighting and a flickering
// light, and steps it at 0.02 s a frame. Tests change a component through its methods or a loaded
// record, then read the needle's position, the material on a renderer, an object's active flag or
// the count of plays. Depth and lighting changes reach the scene only in a physics step, so those
// tests step before they look, while the oxygen lamps change within the call. The heading dial is
// tested apart, in a small scene of its own.
const char* kScene = R"({"objects": [
  {"name": "Materials", "children": [
    {"name": "Off", "components": [{"type": "Material"}]},
    {"name": "Red", "components": [{"type": "Material"}]},
    {"name": "Orange", "components": [{"type": "Material"}]},
    {"name": "Yellow", "components": [{"type": "Material"}]},
    {"name": "Green", "components": [{"type": "Material"}]},
    {"name": "Scene", "components": [{"type": "Material"}]},
    {"name": "Emergency", "components": [{"type": "Material"}]}]},
  {"name": "DepthGauge", "components": [{"type": "DepthMeterScript",
     "Positions": [0.1, -0.2], "Indicator": "DepthGauge/Needle"}],
   "children": [{"name": "Needle", "position": [0.3, 0, 0.4]}]},
  {"name": "OxygenIndicator", "position": [1, 2, 3], "components": [{"type": "OxIndicatorScript",
     "Indicators": ["OxygenIndicator/L0", "OxygenIndicator/L1", "OxygenIndicator/L2", "OxygenIndicator/L3"],
     "Mats": ["Materials/Red", "Materials/Orange", "Materials/Yellow", "Materials/Green"],
     "OffMat": "Materials/Off", "Sound": "OxygenIndicator"}, {"type": "AudioSource"}],
   "children": [
    {"name": "L0", "components": [{"type": "MeshRenderer", "material": "Materials/Scene"}]},
    {"name": "L1", "components": [{"type": "MeshRenderer", "material": "Materials/Scene"}]},
    {"name": "L2", "components": [{"type": "MeshRenderer", "material": "Materials/Scene"}]},
    {"name": "L3", "components": [{"type": "MeshRenderer", "material": "Materials/Off"}]}]},
  {"name": "CabinLights", "position": [0.5, 2.25, -1], "components": [{"type": "LightControlScript",
     "EmergencyMat": "Materials/Emergency", "MainLight": "CabinLights/Main",
     "Bulb": "CabinLights/Bulb", "EmergencyLight": "CabinLights/Emergency"}],
   "children": [
    {"name": "Main", "components": [{"type": "Light"}]},
    {"name": "Emergency", "active": false, "components": [{"type": "Light"}]},
    {"name": "Bulb", "components": [{"type": "MeshRenderer", "material": "Materials/Scene"}]}]},
  {"name": "Flicker", "components": [{"type": "Light"}, {"type": "AudioSource"},
     {"type": "FlickerLightScript", "FlickerTime": 0.5, "FlickerRange": [0.2, 0.9]}]}
]})";

class Gauges : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Gauges", kScene);
    t.Step();
  }
  // Returns the address of the scene's material, so that tests compare identity: two materials
  // with the same settings still count as different.
  Material* material(const char* name) {
    return &Get<Material>(t, std::string("Materials/") + name);
  }
  Material* lamp(int i) {
    return Get<MeshRenderer>(t, "OxygenIndicator/L" + std::to_string(i)).sharedMaterial();
  }
  OxIndicatorScript& oxygen() { return Get<OxIndicatorScript>(t, "OxygenIndicator"); }
  int oxygenSounds() { return t.Plays(Get<AudioSource>(t, "OxygenIndicator")); }

  test::TestEngine t{0.02f};
};

// The steps are added in order to a gauge that starts at 0.
struct LerpCase {
  std::vector<float> steps;
  float expected;
};

// Gauges already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class DepthGauge : public Gauges, public ::testing::WithParamInterface<LerpCase> {};

TEST_P(DepthGauge, TheFractionStaysWithinZeroAndOne) {
  auto& gauge = Get<DepthMeterScript>(t, "DepthGauge");
  for (float f : GetParam().steps) gauge.IncreaseLerp(f);
  // Exact comparison works because the results are the limits 0 and 1 or sums such as 1 - 0.5,
  // which a float holds exactly.
  EXPECT_EQ(gauge.CurrentLerp(), GetParam().expected);
}

// 0.7 + 0.7 would be 1.4 and is cut to 1, and -5 is cut to 0. In the last case the fraction comes
// back down from the upper limit at once, giving 0.5.
INSTANTIATE_TEST_SUITE_P(Steps, DepthGauge,
                         ::testing::Values(LerpCase{{0.7f, 0.7f}, 1.0f}, LerpCase{{-5}, 0.0f},
                                           LerpCase{{0.25f}, 0.25f}, LerpCase{{1, -0.5f}, 0.5f}));

TEST_F(Gauges, TheNeedleSlidesBetweenItsTwoHeightsOnPhysicsSteps) {
  auto& gauge = Get<DepthMeterScript>(t, "DepthGauge");
  const Transform& needle = t.world().FindActive("DepthGauge/Needle")->transform();
  // The scene puts the needle at y 0. A fraction of 0 has already moved it to the first entry of
  // Positions.
  EXPECT_NEAR(needle.localPosition().y, 0.1f, 1e-6);
  gauge.IncreaseLerp(0.5f);
  t.Step();
  // Halfway from 0.1 to -0.2 is 0.1 - 0.5 * 0.3 = -0.05. Only y is driven; x and z keep the
  // scene's values.
  EXPECT_NEAR(needle.localPosition().y, -0.05f, 1e-6);
  EXPECT_FLOAT_EQ(needle.localPosition().x, 0.3f);
  EXPECT_FLOAT_EQ(needle.localPosition().z, 0.4f);
  gauge.LoadData(DepthMeterScript::DepthData{1});
  t.Step();
  EXPECT_NEAR(needle.localPosition().y, -0.2f, 1e-6);
  EXPECT_EQ(gauge.MyID(), "Depth_Meter");
}

TEST_F(Gauges, OxygenStartsAtTheTopLampWithoutASoundAndLeavesTheOthersAsTheSceneHasThem) {
  EXPECT_EQ(oxygen().CurrentIndicator(), 3);
  EXPECT_EQ(lamp(3), material("Green"));
  // The scene gives these three a material that is neither a level's colour nor the off material,
  // so any write to them would show. The top lamp begins with the off material, so its green must
  // come from the script.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lamp(i), material("Scene"));
  EXPECT_EQ(oxygenSounds(), 0);
  EXPECT_EQ(oxygen().MyID(), "Oxygen_Indicator");
}

// Four steps: 2, 1, 0 and 0 again, each lighting one lamp in its own colour, each with the sound.
TEST_F(Gauges, OxygenStepsDownOneLampAtATimeAndStopsAtTheLowest) {
  // Indexed by level. Green is left out because the first step already goes from 3 to 2.
  const char* lit[] = {"Red", "Orange", "Yellow"};
  const int expected[] = {2, 1, 0, 0};
  for (int step = 0; step < 4; ++step) {
    // Even steps use one method and odd steps the other, so both must lower the level by one and
    // play the sound.
    if (step % 2 == 0)
      oxygen().DecreaseIndicator();
    else
      oxygen().SetIndicator();
    const int level = expected[step];
    ASSERT_EQ(oxygen().CurrentIndicator(), level);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(lamp(i), i == level ? material(lit[level]) : material("Off")) << "lamp " << i;
    // The fourth step finds the level already at 0 and leaves it there, but still sounds.
    EXPECT_EQ(oxygenSounds(), step + 1);
  }
}

struct OxLoadCase {
  int stored;
  int shown;
};

class OxygenLoad : public Gauges, public ::testing::WithParamInterface<OxLoadCase> {};

// A level outside the lamps can only come from a damaged file; it is clamped into range.
TEST_P(OxygenLoad, ALoadShowsTheStoredLevelSilently) {
  oxygen().LoadData(OxIndicatorScript::OxData{GetParam().stored});
  EXPECT_EQ(oxygen().CurrentIndicator(), GetParam().shown);
  int litLamps = 0;
  // Before the load, lamps 0 to 2 carry the scene's own material, which counts as lit here. The
  // total is 1 only if the load also darkens every lamp except the one shown.
  for (int i = 0; i < 4; ++i) litLamps += lamp(i) != material("Off");
  EXPECT_EQ(litLamps, 1);
  EXPECT_NE(lamp(GetParam().shown), material("Off"));
  EXPECT_EQ(oxygenSounds(), 0);
}

// Stored 7 is shown as 3 and stored -2 as 0; levels from 0 to 3 pass unchanged.
INSTANTIATE_TEST_SUITE_P(Levels, OxygenLoad,
                         ::testing::Values(OxLoadCase{1, 1}, OxLoadCase{3, 3}, OxLoadCase{0, 0},
                                           OxLoadCase{7, 3}, OxLoadCase{-2, 0}));

TEST_F(Gauges, EmergencyLightingTakesOverFromTheNextPhysicsStepForGood) {
  auto& lights = Get<LightControlScript>(t, "CabinLights");
  // Each of the two lights is inactive at some point in this test, so the lookup must include
  // inactive objects.
  SceneObject* main = t.world().FindIncludingInactive("CabinLights/Main");
  SceneObject* emergency = t.world().FindIncludingInactive("CabinLights/Emergency");
  t.Step(5);
  EXPECT_TRUE(main->activeSelf()) << "normal lighting leaves the scene as it is";
  EXPECT_FALSE(emergency->activeSelf());
  lights.Activate();
  // Activate alone leaves the lights as they were; the switch is made in the following step.
  EXPECT_TRUE(main->activeSelf());
  t.Step();
  EXPECT_FALSE(main->activeSelf());
  EXPECT_TRUE(emergency->activeSelf());
  EXPECT_EQ(Get<MeshRenderer>(t, "CabinLights/Bulb").sharedMaterial(), material("Emergency"));
  // Switches the main light on from outside. The next step must put it out again, so the emergency
  // state has to be applied repeatedly and not just once after Activate.
  main->SetActive(true);
  t.Step();
  EXPECT_FALSE(main->activeSelf()) << "no way back within a game";
}

struct LightLoadCase {
  bool lightOff;
  bool mainOn;
};

class LightingLoad : public Gauges, public ::testing::WithParamInterface<LightLoadCase> {};

TEST_P(LightingLoad, ALoadedFlagRestoresTheLighting) {
  auto& lights = Get<LightControlScript>(t, "CabinLights");
  lights.LoadData(LightControlScript::LightControlData{GetParam().lightOff});
  t.Step();
  EXPECT_EQ(t.world().FindIncludingInactive("CabinLights/Main")->activeSelf(), GetParam().mainOn);
  // The cast throws std::bad_any_cast unless the saved value holds exactly this record type, so
  // the line checks the type as well as the flag.
  EXPECT_EQ(std::any_cast<LightControlScript::LightControlData>(lights.SaveData()).LightOff,
            GetParam().lightOff);
}

INSTANTIATE_TEST_SUITE_P(Flags, LightingLoad,
                         ::testing::Values(LightLoadCase{true, false}, LightLoadCase{false, true}));

TEST_F(Gauges, TheLightingsSaveIdIsItsNameAndPosition) {
  // Coordinates are written with two decimals, so 0.5 becomes 0.50. Renaming or moving the object
  // in the scene changes the id its record is saved under.
  EXPECT_EQ(Get<LightControlScript>(t, "CabinLights").MyID(), "CabinLights(0.50, 2.25, -1.00)");
}

// The timer starts at 0, so the first change comes on the first frame; then every 0.5 s.
TEST_F(Gauges, AFlickerWithAFixedTimeChangesExactlyEveryFlickerTime) {
  // The step in SetUp has already made the first change, hence one click before the loop begins.
  const int clicksAtStart = t.Plays(Get<AudioSource>(t, "Flicker"));
  EXPECT_EQ(clicksAtStart, 1);
  std::vector<int> changes;
  int clicks = clicksAtStart;
  // 0.5 s is 25 frames of 0.02 s, so changes come near frames 25, 50, 75 and 100. The loop stops
  // at 110, well short of a fifth.
  for (int frame = 1; frame <= 110; ++frame) {
    t.Step();
    const Light& light = Get<Light>(t, "Flicker");
    ASSERT_GE(light.intensity, 0.2f);
    ASSERT_LE(light.intensity, 0.9f);
    const int now = t.Plays(Get<AudioSource>(t, "Flicker"));
    // A change is dated by its click, as sound is on in this scene. The intensity is only checked
    // against the limits of FlickerRange.
    if (now != clicks) changes.push_back(frame);
    clicks = now;
  }
  ASSERT_EQ(changes.size(), 4u);
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 25, 1);
}

TEST_F(Gauges, AFlickerWithVaryTimeWaitsRandomlyUpToFlickerTimeAndCanBeSilent) {
  auto& flicker = Get<FlickerLightScript>(t, "Flicker");
  flicker.VaryTime = true;
  flicker.PlaySound = false;
  const int clicks = t.Plays(Get<AudioSource>(t, "Flicker"));
  float last = Get<Light>(t, "Flicker").intensity;
  int changes = 0;
  for (int i = 0; i < 500; ++i) {
    ASSERT_LE(DeclaredField<float>(flicker, "FlickerTimer"), 0.5f);
    t.Step();
    if (Get<Light>(t, "Flicker").intensity != last) ++changes;
    last = Get<Light>(t, "Flicker").intensity;
  }
  // 500 frames at a fixed 25 frames a change would give 20. Random waits no longer than that are
  // shorter on average, so the count must be higher.
  EXPECT_GT(changes, 500 / 25) << "random intervals below the limit come more often";
  EXPECT_EQ(t.Plays(Get<AudioSource>(t, "Flicker")), clicks);
}

struct HeadingCase {
  float heading;  // FakeSub's turn about the vertical, degrees
  Vec3 bow;       // where the outline's top then points on the dial (facing -z, up +y)
};

// Needs no cabin scene, so it derives from TestWithParam directly and each case builds its own
// engine.
class HeadingDial : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingDial, TurnsTheOutlineToTheSubsHeadingOnAMapUpDial) {
  test::TestEngine t{0.02f};
  t.Open("Dial", R"({"objects": [
    {"name": "FakeSub"},
    {"name": "Outline", "components": [{"type": "HeadingDialScript", "FakeSub": "FakeSub"}]}]})");
  t.world().FindActive("FakeSub")->transform().setLocalEulerAngles({0, GetParam().heading, 0});
  t.Step();
  // Reads the outline's own up direction in world space. Heading 90 must carry it from (0, 1, 0)
  // to (1, 0, 0), a turn of -90 degrees about z, and the small tolerance absorbs rounding in the
  // rotation.
  const Vec3 up = t.world().FindActive("Outline")->transform().up();
  EXPECT_NEAR(up.x, GetParam().bow.x, 1e-4f);
  EXPECT_NEAR(up.y, GetParam().bow.y, 1e-4f);
  EXPECT_NEAR(up.z, 0, 1e-4f) << "stays in the dial's plane";
}

// Heading 0 faces the map's up and 90 its right, as the motion model turns the sub; the dial is
// read from the seat, facing -z, so right on it is +x.
INSTANTIATE_TEST_SUITE_P(Headings, HeadingDial,
                         ::testing::Values(HeadingCase{0, {0, 1, 0}}, HeadingCase{90, {1, 0, 0}},
                                           HeadingCase{180, {0, -1, 0}},
                                           HeadingCase{270, {-1, 0, 0}}));

}  // namespace
}  // namespace hadal
