// The sub's dangerous side: proximity sensors and their lamps, false echoes, the creature's eye
// and attack, hull strikes, death and the return to the menu.
#include <gtest/gtest.h>

#include "game/common/ControllerRumble.h"
#include "game/common/FadeOutCanvas.h"
#include "game/common/GameNames.h"
#include "game/common/PlayerOptions.h"
#include "game/player/MyMouseLook.h"
#include "game/sub/BlinkerScript.h"
#include "game/sub/LightControlScript.h"
#include "game/sub/MainComputerController.h"
#include "game/sub/SubController.h"
#include "game/sub/SubEffectsScript.h"
#include "platform/Input.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::DeclaredField;
using test::Get;

// Each Step() without an argument advances one frame of this length, so the tests turn seconds
// into frames by dividing by it: 3 s is about 150 frames, 2.3 s about 115, 1 s about 50. The cast
// to int drops any fraction, so the checks stop a frame or more short of a limit and then step
// past it.
constexpr float kDt = 0.02f;

// Sensors reach 10 units and see layer 8; layer 9 is deadly. The obstacles sit far off until a
// test moves one in (the movable ones carry kinematic bodies).
const char* kScene = R"({"objects": [
  {"name": "FakeSub", "tag": "FakeSubTag", "layer": 1, "components": [
    {"type": "SubController", "MaxMoveSpeed": 4, "MaxRotSpeed": 0.1,
     "ProximityMaxDistance": 10, "ProximityLayers": [8],
     "ProxText": ["Panel/Up", "Panel/Right", "Panel/Down", "Panel/Left"],
     "ProxBlinkers": ["Lamps/Up", "Lamps/Right", "Lamps/Down", "Lamps/Left"],
     "EyeQuad": "Eye", "FakeBlocker": "Blocker", "LightCont": "CabinLights",
     "MonsterImpact": "Sounds/Impact", "MonsterAttack": "Sounds/Attack",
     "MonsterAttackMusic": "Sounds/Music", "SubDieSound": "Sounds/Die",
     "DeadWaitTime": 1, "loadingScreen": "Loading"},
    {"type": "Body", "motion": "kinematic"},
    {"type": "SphereCollider", "radius": 0.5}]},
  {"name": "Rock", "layer": 8, "position": [0, 0, 500], "components": [{"type": "BoxCollider"},
    {"type": "Body", "motion": "kinematic"}]},
  {"name": "Reef", "layer": 9, "position": [0, 0, -500], "components": [{"type": "BoxCollider"}]},
  {"name": "Weed", "layer": 3, "position": [500, 0, 0], "components": [{"type": "BoxCollider"},
    {"type": "Body", "motion": "kinematic"}]},
  {"name": "SubEffects", "components": [{"type": "SubEffectsScript", "FakeSub": "FakeSub",
     "ProxUp": "SubEffects/Up", "ProxRight": "SubEffects/Right",
     "ProxDown": "SubEffects/Down", "ProxLeft": "SubEffects/Left"}],
   "children": [
    {"name": "Up", "layer": 8, "position": [0, 0, 4], "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false}]},
    {"name": "Right", "layer": 8, "position": [4, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false}]},
    {"name": "Down", "layer": 8, "position": [0, 0, -4], "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false}]},
    {"name": "Left", "layer": 8, "position": [-4, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false}]}]},
  {"name": "Panel", "children": [
    {"name": "Up", "components": [{"type": "TextElement"}]},
    {"name": "Right", "components": [{"type": "TextElement"}]},
    {"name": "Down", "components": [{"type": "TextElement"}]},
    {"name": "Left", "components": [{"type": "TextElement"}]}]},
  {"name": "Lamps", "children": [
    {"name": "Up", "components": [{"type": "BlinkerScript", "BlinkSound": "Lamps/Up"}, {"type": "AudioSource"}]},
    {"name": "Right", "components": [{"type": "BlinkerScript", "BlinkSound": "Lamps/Right"}, {"type": "AudioSource"}]},
    {"name": "Down", "components": [{"type": "BlinkerScript", "BlinkSound": "Lamps/Down"}, {"type": "AudioSource"}]},
    {"name": "Left", "components": [{"type": "BlinkerScript", "BlinkSound": "Lamps/Left"}, {"type": "AudioSource"}]}]},
  {"name": "Eye", "active": false},
  {"name": "Blocker", "active": false},
  {"name": "CabinLights", "components": [{"type": "LightControlScript"}]},
  {"name": "Screen", "components": [{"type": "Material"}]},
  {"name": "MainComputer", "components": [{"type": "MainComputerController",
     "TargetMat": "Screen", "DefaultTex": "testcard"}]},
  {"name": "PlayerCamera", "components": [{"type": "MyMouseLook"}]},
  {"name": "Sounds", "children": [
    {"name": "Impact", "components": [{"type": "AudioSource"}]},
    {"name": "Attack", "components": [{"type": "AudioSource"}]},
    {"name": "Music", "components": [{"type": "AudioSource"}]},
    {"name": "Die", "components": [{"type": "AudioSource"}]}]},
  {"name": "DeadScreen", "components": [{"type": "UIGroup", "alpha": 0}]},
  {"name": "Loading", "active": false, "components": [{"type": "UIGroup", "alpha": 0},
     {"type": "FadeOutCanvas"}]}
]})";

// The index is the sensor number: 0 looks along +z, 1 along +x, 2 along -z and 3 along -x. The
// order must match ProxText and ProxBlinkers in the scene, and the same names are used under
// Panel, Lamps and SubEffects, so reordering one list alone would pair a sensor with another's
// readout.
const char* kSensorNames[] = {"Up", "Right", "Down", "Left"};

// GoogleTest builds a new fixture for each test, so moved obstacles, deaths and changed fields do
// not carry over through the engine held here.
class SubDanger : public ::testing::Test {
 protected:
  void SetUp() override {
    // The return to the menu needs a scene of that name to load. Its single marker object lets a
    // test tell that the menu's contents arrived and not just its name.
    t.world().scenes().AddSceneText("Menu", R"({"objects": [{"name": "MenuMarker"}]})");
    t.Open("Danger", kScene);
    // One frame runs before any test body, with the rock, reef and weed all far outside the
    // sensors' reach.
    t.Step();
  }
  SubController& sub() { return Get<SubController>(t, "FakeSub"); }
  std::string readout(int i) {
    return Get<TextElement>(t, std::string("Panel/") + kSensorNames[i]).text;
  }
  BlinkerScript& lamp(int i) {
    return Get<BlinkerScript>(t, std::string("Lamps/") + kSensorNames[i]);
  }
  // Each lamp's BlinkSound points at the lamp's own object, so the plays of that source are the
  // beeps of that one sensor.
  int beeps(int i) { return t.Plays(Get<AudioSource>(t, std::string("Lamps/") + kSensorNames[i])); }
  int plays(const char* sound) {
    return t.Plays(Get<AudioSource>(t, std::string("Sounds/") + sound));
  }
  // Puts the rock's near face `distance` from the sub along a world direction.
  void PlaceRock(Vec3 direction, float distance) {
    // The extra 0.5 is half the box's edge: for a distance of 6 the centre goes to 6.5 and the
    // near face to 6. This holds only for a direction of length one and while the sub is at the
    // origin, because the position is set in world space and not relative to the sub.
    t.world().FindActive("Rock")->transform().setPosition(direction * (distance + 0.5f));
  }
  void Heading(float degrees) { sub().transform().setLocalEulerAngles({0, degrees, 0}); }

  test::TestEngine t{kDt};
};

// The readout is padded to two digits before the point, hence "06.0". The three sensors that see
// nothing report the full range of 10 as their proximity, so the number alone does not mean a hit;
// the star and the dark lamp do.
TEST_F(SubDanger, AnObstacleAtSixtyPercentOfTheRangeReadsWithOneDecimalAndBlinksAtPointThree) {
  PlaceRock({1, 0, 0}, 6);
  t.Step();
  EXPECT_NEAR(sub().Proximities[1], 6.0f, 1e-3);
  EXPECT_EQ(readout(1), "06.0");
  EXPECT_TRUE(lamp(1).DoingBlink);
  EXPECT_NEAR(lamp(1).MyDelay, 0.3f, 1e-4);
  for (int i : {0, 2, 3}) {
    EXPECT_EQ(readout(i), "*");
    EXPECT_FALSE(lamp(i).DoingBlink);
    EXPECT_FLOAT_EQ(sub().Proximities[i], 10.0f);
  }
}

// The test is strictly less than the range.
TEST_F(SubDanger, AHitExactlyAtTheRangeCountsAsNoObstacle) {
  PlaceRock({0, 0, 1}, 10);
  t.Step();
  EXPECT_EQ(readout(0), "*");
  EXPECT_FALSE(lamp(0).DoingBlink);
  // Moving the same rock half a unit closer gives a reading, which proves that the star above came
  // from the limit and not from a sensor that missed the rock altogether.
  PlaceRock({0, 0, 1}, 9.5f);
  t.Step();
  EXPECT_EQ(readout(0), "09.5");
}

TEST_F(SubDanger, SensorsStayOnTheWorldAxesWhenTheSubTurns) {
  PlaceRock({0, 0, 1}, 3.5f);
  // A quarter turn would swing a sensor fixed to the hull from the z axis onto the x axis, where
  // there is no rock, and readout 0 would show a star.
  Heading(90);
  t.Step();
  EXPECT_EQ(readout(0), "03.5") << "sensor 0 still looks along world +z";
  EXPECT_EQ(readout(1), "*");
}

TEST_F(SubDanger, OnlyTheSensorLayersAreSeen) {
  // At 3 units the weed is well within the reach of 10, so only its layer, 3 against the listed 8,
  // can keep it off the readout.
  t.world().FindActive("Weed")->transform().setPosition({3, 0, 0});
  t.Step();
  EXPECT_EQ(readout(1), "*");
}

TEST_F(SubDanger, AFirstDetectionLightsAndBeepsAtOnceWhateverTheLampsTimerHolds) {
  PlaceRock({0, 0, -1}, 2);
  t.Step();
  EXPECT_EQ(beeps(2), 1);
  EXPECT_TRUE(lamp(2).BlinkState);
  PlaceRock({0, 0, -1}, 300);  // gone: the lamp goes dark
  t.Step(2);
  EXPECT_FALSE(lamp(2).DoingBlink);
  EXPECT_FALSE(lamp(2).BlinkState);
  // The beep must come within the single frame that follows. A lamp that first served out the
  // delay left from the earlier detection would still stand at one beep.
  PlaceRock({0, 0, -1}, 2);
  t.Step();
  EXPECT_EQ(beeps(2), 2);
}

TEST_F(SubDanger, AfterDeathEveryReadoutShowsAStarAndEveryLampIsDark) {
  PlaceRock({0, 0, 1}, 2);
  t.Step();
  ASSERT_EQ(readout(0), "02.0");
  // The rock stays 2 units away, well in range, so the star and the dark lamp in the next frame
  // can only come from the death.
  sub().DoDeath();
  t.Step();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(readout(i), "*");
    EXPECT_FALSE(lamp(i).DoingBlink);
    EXPECT_FALSE(lamp(i).BlinkState);
  }
}

TEST_F(SubDanger, AFalseEchoShowsOnItsSensorForItsTimeThenAllVolumesGoOff) {
  auto& effects = Get<SubEffectsScript>(t, "SubEffects");
  // Away from the origin the echo can read correctly only if the volumes have moved along with the
  // sub.
  sub().transform().setPosition({20, 0, 30});
  t.Step();
  EXPECT_EQ(t.world().FindActive("SubEffects")->transform().position(), (Vec3{20, 0, 30}))
      << "SubEffects follows the sub";
  // The arguments are the seconds and the sensor index. The volume is a trigger on layer 8 with
  // its centre 4 units out, so its near face is at 3.5, which is what the readout shows.
  effects.SetProx(3, 1);
  EXPECT_TRUE(Get<BoxCollider>(t, "SubEffects/Right").enabled());
  EXPECT_FALSE(Get<BoxCollider>(t, "SubEffects/Up").enabled());
  t.Step();
  EXPECT_EQ(readout(1), "03.5");
  // One frame has already run, so this brings the total to about 148 of 150 frames; the three
  // after it pass the limit.
  t.Step(static_cast<int>(3 / kDt) - 3);
  EXPECT_EQ(readout(1), "03.5") << "still on just before the time runs out";
  t.Step(3);
  EXPECT_FALSE(Get<BoxCollider>(t, "SubEffects/Right").enabled());
  // The volume is off already, but the readout is given one more frame to take a new measurement
  // before the star is expected.
  t.Step();
  EXPECT_EQ(readout(1), "*");
  effects.SetProx(1, 7);  // no such sensor: nothing switches on
  for (const char* n : kSensorNames)
    EXPECT_FALSE(Get<BoxCollider>(t, std::string("SubEffects/") + n).enabled());
}

// The heading is in degrees about the vertical axis; shown is the expected result both of the
// angle check and of the eye itself once the event runs.
struct EyeCase {
  float heading;
  bool shown;
};

class SubEye : public SubDanger, public ::testing::WithParamInterface<EyeCase> {};

// Two conditions are kept apart here. CheckEyeAngle looks at the heading alone and may be true
// while the eye stays hidden; the eye needs DoingEye as well. The blocker follows DoingEye
// whatever the heading, so at 270 degrees it appears without the eye.
TEST_P(SubEye, TheEyeShowsOnlyStrictlyBetweenZeroAnd180Degrees) {
  Heading(GetParam().heading);
  EXPECT_EQ(sub().CheckEyeAngle(), GetParam().shown);
  t.Step();
  EXPECT_FALSE(t.world().FindIncludingInactive("Eye")->activeSelf()) << "no eye event yet";
  sub().DoingEye = true;
  t.Step();
  EXPECT_TRUE(t.world().FindIncludingInactive("Blocker")->activeSelf());
  EXPECT_EQ(t.world().FindIncludingInactive("Eye")->activeSelf(), GetParam().shown);
  sub().DoingEye = false;
  t.Step();
  EXPECT_FALSE(t.world().FindIncludingInactive("Blocker")->activeSelf());
  EXPECT_FALSE(t.world().FindIncludingInactive("Eye")->activeSelf());
}

// Half a degree inside each end pins the limits down: 0 and 180 are out, 0.5 and 179.5 are in. 270
// covers the other side.
INSTANTIATE_TEST_SUITE_P(Headings, SubEye,
                         ::testing::Values(EyeCase{0, false}, EyeCase{0.5f, true},
                                           EyeCase{90, true}, EyeCase{179.5f, true},
                                           EyeCase{180, false}, EyeCase{270, false}));

TEST_F(SubDanger, TheAttackStrikes2Point3SecondsAfterItIsSetOff) {
  auto& screen = Get<Material>(t, "Screen");
  // The monitor gets a texture other than its DefaultTex first, so that finding "testcard" later
  // proves the strike changed it.
  screen.SetTexture("_MainTex", Texture::Asset("checker"));
  sub().SetMonsterAttack();
  EXPECT_EQ(plays("Attack"), 1);
  // This stops at about 2.26 s, when only the warning sound has played; three more frames reach
  // about 2.32 s and the blow.
  t.Step(static_cast<int>(2.3f / kDt) - 2);
  EXPECT_EQ(plays("Impact"), 0);
  EXPECT_FALSE(Get<LightControlScript>(t, "CabinLights").LightOff());
  t.Step(3);
  EXPECT_EQ(plays("Impact"), 1);
  EXPECT_EQ(plays("Music"), 1);
  EXPECT_TRUE(Get<LightControlScript>(t, "CabinLights").LightOff());
  EXPECT_EQ(screen.GetTexture("_MainTex").name(), "testcard") << "the monitor goes idle";
  EXPECT_FLOAT_EQ(Get<MyMouseLook>(t, "PlayerCamera").RumbleAmount, 20.0f);
  EXPECT_FALSE(DeclaredField<bool>(sub(), "DoAttack"));
  // Four seconds is longer than a whole countdown, so an attack that armed itself again would have
  // struck a second time by now.
  t.Step(200);
  EXPECT_EQ(plays("Impact"), 1) << "one attack per setting off";
}

TEST_F(SubDanger, ASecondSettingOffDuringTheCountdownRestartsIt) {
  sub().SetMonsterAttack();
  t.Step(100);  // 2 s
  sub().SetMonsterAttack();
  EXPECT_EQ(plays("Attack"), 2);
  // Now 4 s have passed since the first call but only 2 s since the second. A countdown that was
  // not restarted, or a second one running beside it, would have struck already. The 20 frames
  // that follow bring the second call to 2.4 s.
  t.Step(100);
  EXPECT_EQ(plays("Impact"), 0);
  t.Step(20);
  EXPECT_EQ(plays("Impact"), 1);
}

struct StrikeCase {
  const char* obstacle;
  bool deadly;
};

class SubStrike : public SubDanger, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(SubStrike, OnlyTheDeadlyLayerDestroysTheHull) {
  // The sub is put right inside the obstacle and the physics steps have to report the contact,
  // unlike the death tests that call OnCollision by hand.
  sub().transform().setPosition(t.world().FindActive(GetParam().obstacle)->transform().position());
  t.Step(3);
  EXPECT_EQ(sub().Dead, GetParam().deadly);
  EXPECT_EQ(plays("Die"), GetParam().deadly ? 1 : 0);
}

// The rock's layer is seen by the sensors and the weed's is not, yet neither kills: being detected
// and being deadly are separate matters.
INSTANTIATE_TEST_SUITE_P(Layers, SubStrike,
                         ::testing::Values(StrikeCase{"Reef", true}, StrikeCase{"Rock", false},
                                           StrikeCase{"Weed", false}));

TEST_F(SubDanger, DeathShowsTheDeathScreenStopsGameplayInputAndReturnsToTheMenu) {
  IInputPlayer& player = t.engine().services().input->GetPlayer(0);
  // Gameplay input is switched on first, so that finding it off after the strike shows that death
  // did it.
  player.SetCategoryEnabled(MapCategory::Gameplay, true);
  Collision strike;
  strike.layer = LayerName::Deadly;
  sub().OnCollision(strike);
  EXPECT_TRUE(sub().Dead);
  EXPECT_FALSE(player.IsCategoryEnabled(MapCategory::Gameplay));
  EXPECT_FLOAT_EQ(Get<UIGroup>(t, "DeadScreen").alpha, 1.0f);
  EXPECT_EQ(plays("Die"), 1);

  // About 0.96 s of the 1 s DeadWaitTime. The second strike lands here, and three frames later the
  // loading screen must be up; a restarted wait would last until about 1.96 s.
  t.Step(static_cast<int>(1 / kDt) - 2);
  EXPECT_FALSE(t.world().FindIncludingInactive("Loading")->activeSelf());
  sub().OnCollision(strike);  // a second strike only replays the sound
  EXPECT_EQ(plays("Die"), 2);
  t.Step(3);
  SceneObject* loading = t.world().FindIncludingInactive("Loading");
  ASSERT_TRUE(loading->activeSelf()) << "the wait was not restarted by the second strike";
  EXPECT_TRUE(DeclaredField<bool>(sub(), "_isLoadingMenuScene"));
  // The limit of 60 frames makes a return that never finishes fail the check below instead of
  // hanging the test.
  for (int i = 0; i < 60 && t.world().activeSceneName() != "Menu"; ++i) t.Step();
  EXPECT_EQ(t.world().activeSceneName(), "Menu");
  EXPECT_NE(t.world().FindActive("MenuMarker"), nullptr);
}

// The strike on rock and the creature's blow on the hull are both felt in the controller.
TEST_F(SubDanger, AHullStrikeAndTheCreaturesBlowRumbleTheControllerAtHalfWhenSetToHalf) {
  t.input().ConnectController(1, "Test Pad");
  OptionsInForce::current.rumble = 0.5f;
  // Bound once by reference, so the later checks see the count and strength change with each new
  // rumble.
  const auto& rumble = t.input().lastRumble();
  sub().SetMonsterAttack();
  t.Step(static_cast<int>(2.3f / kDt) + 1);
  ASSERT_EQ(plays("Impact"), 1);
  EXPECT_EQ(rumble.count, 1);
  EXPECT_FLOAT_EQ(rumble.strength, 0.5f * ControllerRumble::kHullStrike.strength);
  Collision strike;
  strike.layer = LayerName::Deadly;
  sub().OnCollision(strike);
  EXPECT_EQ(rumble.count, 2);
  EXPECT_FLOAT_EQ(rumble.strength, 0.5f * ControllerRumble::kHullStrike.strength);
  // The option scales the strength only; the duration stays at its full value.
  EXPECT_FLOAT_EQ(rumble.seconds, ControllerRumble::kHullStrike.seconds);
}

TEST_F(SubDanger, WithNoWaitTheReturnStartsOnTheFirstFrameAfterDeath) {
  // DeclaredField gives access to the field itself, so this replaces the scene's wait of 1 s
  // before the death starts it.
  DeclaredField<float>(sub(), "DeadWaitTime") = 0;
  sub().DoDeath();
  t.Step();
  EXPECT_TRUE(t.world().FindIncludingInactive("Loading")->activeSelf());
}

TEST_F(SubDanger, TheReturnWaitsForTheLoadingScreenToBeFullyShown) {
  DeclaredField<float>(sub(), "DeadWaitTime") = 0;
  // With the fade disabled the loading screen's alpha stays at 0, and the menu must not load for
  // the 2 s stepped below. Setting alpha to 1 by hand then stands for the finished fade and
  // releases the load within three frames.
  t.world().FindIncludingInactive("Loading")->GetComponent<FadeOutCanvas>()->setEnabled(false);
  sub().DoDeath();
  t.Step(100);
  EXPECT_EQ(t.world().activeSceneName(), "Danger") << "no time limit on the wait";
  Get<UIGroup>(t, "Loading").alpha = 1;
  t.Step(3);
  EXPECT_EQ(t.world().activeSceneName(), "Menu");
}

}  // namespace
}  // namespace hadal
