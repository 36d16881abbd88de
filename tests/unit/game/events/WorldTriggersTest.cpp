// One-shot world triggers: each fires once on the sub's first entry, never for another body,
// and stays spent through a checkpoint and a continue.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/WorldControl.h"
#include "game/core/AndroidMounter.h"
#include "game/core/PersistScript.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/events/FireManagerScript.h"
#include "game/events/FireTriggerScript.h"
#include "game/events/OneShotTrigger.h"
#include "game/events/OxygenTriggerScript.h"
#include "game/events/RisingWaterScript.h"
#include "game/events/SteamEffectManager.h"
#include "game/player/MyMouseLook.h"
#include "game/sub/OxIndicatorScript.h"
#include "game/sub/RemoteSoundScript.h"
#include "game/sub/SubController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/MountedGame.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::Get;

// Drives the sub through trigger volumes in a booted game scene and checks that each trigger acts
// once and then stays spent. The fixture boots the scene text and opens it as a new or a continued
// game; its helpers move a body step by step so that physics sees it enter. One parameterised test
// covers the trigger kinds, with a pair of functions per case that detect the effect and take it
// back. Further tests cover overlapping triggers, missing targets, record types and the way
// through a checkpoint and a continue.
constexpr float kDt = 0.02f;

// Each trigger stands in a lane of its own across the sub's path along +z (x = lane), at z 10.
// "Pair" holds two triggers in one place.
const char* kScene = R"({"objects": [
  {"name": "GameManager", "components": [
    {"type": "GameManagerScript", "PersistTemplate": "PersistTemplate"},
    {"type": "SaveLoadManagerScript"}]},
  {"name": "FakeSub", "tag": "FakeSubTag", "position": [0, -2, -10], "components": [
    {"type": "SubController", "MaxMoveSpeed": 1, "MaxRotSpeed": 1},
    {"type": "Body", "motion": "kinematic"}, {"type": "SphereCollider", "radius": 0.5}]},
  {"name": "Diver", "position": [0, -2, -40], "components": [
    {"type": "Body", "motion": "kinematic"}, {"type": "SphereCollider", "radius": 0.5}]},
  {"name": "SubCenter"},
  {"name": "PlayerCamera", "components": [{"type": "MyMouseLook"}]},
  {"name": "OxygenIndicator", "components": [
    {"type": "OxIndicatorScript", "Indicators": ["OxygenIndicator/L0", "OxygenIndicator/L1",
      "OxygenIndicator/L2", "OxygenIndicator/L3"],
     "Mats": ["Mats/Red", "Mats/Orange", "Mats/Yellow", "Mats/Green"], "OffMat": "Mats/Off",
     "Sound": "OxygenIndicator"},
    {"type": "AudioSource", "clip": "SensorBeep"}], "children": [
    {"name": "L0", "components": [{"type": "MeshRenderer"}]},
    {"name": "L1", "components": [{"type": "MeshRenderer"}]},
    {"name": "L2", "components": [{"type": "MeshRenderer"}]},
    {"name": "L3", "components": [{"type": "MeshRenderer"}]}]},
  {"name": "Mats", "children": [
    {"name": "Red", "components": [{"type": "Material"}]},
    {"name": "Orange", "components": [{"type": "Material"}]},
    {"name": "Yellow", "components": [{"type": "Material"}]},
    {"name": "Green", "components": [{"type": "Material"}]},
    {"name": "Off", "components": [{"type": "Material"}]}]},
  {"name": "SubEffects", "components": [
    {"type": "SubEffectsScript", "ProxUp": "SubEffects/Up", "ProxRight": "SubEffects/Right",
     "ProxDown": "SubEffects/Down", "ProxLeft": "SubEffects/Left"}], "children": [
    {"name": "Up", "position": [0, 500, 0], "components": [{"type": "BoxCollider", "enabled": false, "isTrigger": true}]},
    {"name": "Right", "position": [0, 500, 0], "components": [{"type": "BoxCollider", "enabled": false, "isTrigger": true}]},
    {"name": "Down", "position": [0, 500, 0], "components": [{"type": "BoxCollider", "enabled": false, "isTrigger": true}]},
    {"name": "Left", "position": [0, 500, 0], "components": [{"type": "BoxCollider", "enabled": false, "isTrigger": true}]}]},
  {"name": "Fire", "components": [{"type": "FireManagerScript", "GrowFireSpeed": 0.5}]},
  {"name": "Steam", "components": [
    {"type": "SteamEffectManager", "Steam": ["Steam/Vent0"], "Burst": ["Steam"]},
    {"type": "AudioSource", "clip": "SteamBurst"}], "children": [
    {"name": "Vent0", "active": false}]},
  {"name": "Water", "components": [{"type": "RisingWaterScript", "Goals": [1, 2], "MoveSpeed": 0.5}]},
  {"name": "Knock", "position": [0, -2, 30], "components": [
    {"type": "RemoteSoundScript", "MaxRange": 50, "MinRange": 1, "MyClip": "HullImpact",
     "MyVolume": 1, "AudioTemplate": "RemoteAudio", "Loop": false}]},

  {"name": "FireT", "layer": 2, "position": [0, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]},
    {"type": "FireTriggerScript", "Manager": "Fire"}]},
  {"name": "OxygenT", "layer": 2, "position": [10, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]}, {"type": "OxygenTriggerScript"}]},
  {"name": "EyeT", "layer": 2, "position": [20, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]}, {"type": "MonsterEyeTriggerScript"}]},
  {"name": "ProxT", "layer": 2, "position": [30, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]},
    {"type": "ProxTriggerScript", "Sensor": 3, "ProxTime": 2, "Sound": "Knock"}]},
  {"name": "QuietProxT", "layer": 2, "position": [40, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]},
    {"type": "ProxTriggerScript", "Sensor": 1, "ProxTime": 2}]},
  {"name": "WaterT", "layer": 2, "position": [50, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]},
    {"type": "RisingWaterTriggerScript", "Rise": "Water", "MyGoal": 1}]},
  {"name": "SoundT", "layer": 2, "position": [60, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]},
    {"type": "SoundTriggerScript", "MySound": "SoundT"}, {"type": "AudioSource", "clip": "Creak"}]},
  {"name": "SteamT", "layer": 2, "position": [70, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]},
    {"type": "SteamTriggerScript", "Manager": "Steam", "MySteam": 0}]},
  {"name": "TeleportT", "layer": 2, "position": [80, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]},
    {"type": "TeleportTriggerScript", "TeleportCoors": [200, 300], "TeleportSound": "TeleportT"},
    {"type": "AudioSource", "clip": "HullImpact"}]},
  {"name": "PairA", "layer": 2, "position": [90, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]}, {"type": "OxygenTriggerScript"}]},
  {"name": "PairB", "layer": 2, "position": [90, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]},
    {"type": "SoundTriggerScript", "MySound": "PairB"}, {"type": "AudioSource", "clip": "Creak"}]},
  {"name": "Unwired", "layer": 2, "position": [100, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 10, 2]}, {"type": "FireTriggerScript"}]},
  {"name": "Checkpoint", "layer": 2, "position": [0, 0, 30], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [300, 10, 2]},
    {"type": "CheckpointTriggerScript", "SaveDelay": 0}]}
]})";

// The audio service counts every start for good; a case that takes its sound back notes how
// many it had heard by then.
std::map<const AudioSource*, int>& playsTakenBack() {
  // The map lives as long as the test program and is keyed by address. A later engine may place a
  // source at an address used before, so SetUp has to clear it.
  static std::map<const AudioSource*, int> heard;
  return heard;
}
// A source without an entry is compared with 0, so its first start counts. After one start is
// taken back the test is 1 > 1, false, until a second start makes it 2 > 1.
bool playedSinceTakenBack(test::TestEngine& t, const AudioSource& source) {
  const auto it = playsTakenBack().find(&source);
  return t.Plays(source) > (it == playsTakenBack().end() ? 0 : it->second);
}
void takeBackPlays(test::TestEngine& t, const AudioSource& source) {
  playsTakenBack()[&source] = t.Plays(source);
}

// googletest builds a new fixture, and with it a new engine, for each test, so fired flags and
// sounds do not carry over between cases.
class WorldTriggers : public ::testing::Test {
 public:
  void SetUp() override {
    playsTakenBack().clear();
    test::BootThroughMount(t, kScene);
    Open(false);
  }
  // DoLoad has to be set between loading the scene and the first step, so that the choice is in
  // place when the scene starts running. Opening again replaces the scene, so references to its
  // objects taken earlier must not be used afterwards.
  void Open(bool continueGame) {
    WorldControl(t.world()).LoadSceneNow("MainScene");
    t.world().FindActive("PERSIST")->GetComponent<PersistScript>()->DoLoad = continueGame;
    t.Step();
  }
  // Looked up anew on each call, which keeps it valid after Open has loaded the scene again.
  SceneObject& sub() { return *t.world().FindActive("FakeSub"); }
  // Moves a body along z in steps of 0.2 from its place to z = toZ.
  void TravelTo(SceneObject& body, float toZ) {
    Transform& tr = body.transform();
    // The tolerance is half a step, so the body cannot swing back and forth around the goal. The
    // direction is chosen anew each time, which matters in the teleport case: the sub jumps to z
    // 300 in mid-drive and then walks back to z 10. It does so at x 200, outside the checkpoint,
    // whose volume ends at x 150.
    while (std::abs(tr.position().z - toZ) > 0.1f) {
      const float step = tr.position().z < toZ ? 0.2f : -0.2f;
      tr.setPosition(tr.position() + Vec3{0, 0, step});
      t.Step();
    }
  }
  // Puts the body in the lane of the trigger at x, south of it, and drives it in.
  void DriveInto(SceneObject& body, float laneX) {
    // The volumes span z 9 to 11 and the body has radius 0.5, so at z 5 it is well outside. The
    // two steps let physics register that, which makes the following drive a new entry even if the
    // body was inside before.
    body.transform().setPosition({laneX, -2, 5});
    t.Step(2);
    TravelTo(body, 10);
  }
  // Asking for the base class finds whichever kind of trigger the object carries. The object must
  // be active and have one, as the result is dereferenced unchecked.
  OneShotTriggerBase& trigger(const char* name) {
    return *t.world().FindActive(name)->GetComponent<OneShotTriggerBase>();
  }
  int plays(const char* name) { return t.Plays(Get<AudioSource>(t, name)); }

  test::TestEngine t{kDt};
};

// The Knock object has no AudioSource of its own; its sound plays from the copy that the script
// holds, so starts are counted there.
AudioSource& knockCopy(test::TestEngine& t) {
  return *Get<RemoteSoundScript>(t, "Knock").copy()->GetComponent<AudioSource>();
}
// The four echo colliders are disabled in the scene, so an enabled one means that its side is
// showing an echo.
bool echoOn(test::TestEngine& t, const char* side) {
  return Get<BoxCollider>(t, side).enabled();
}

// The name is used twice, to find the trigger object in the scene and to name the test, so it must
// match the scene and contain nothing but letters, digits and underscores.
struct TriggerCase {
  const char* name;
  float lane;
  std::function<bool(test::TestEngine&)> happened;  // the action's effect shows
  std::function<void(test::TestEngine&)> undo;      // takes the effect back
  friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
};

// WorldTriggers is already a googletest fixture, so the parameter is added through the interface
// class alone.
class EveryTrigger : public WorldTriggers, public ::testing::WithParamInterface<TriggerCase> {};

// A diver does nothing; the sub fires the trigger, and driving out and back in again (with the
// effect taken back meanwhile) does nothing more.
TEST_P(EveryTrigger, FiresOnceOnTheSubsFirstEntryOnly) {
  const TriggerCase& c = GetParam();
  // The diver has the same kind of body and collider as the sub but lacks its tag and controller.
  // It stays in the volume while the sub drives in.
  DriveInto(*t.world().FindActive("Diver"), c.lane);
  EXPECT_FALSE(c.happened(t)) << "only the sub's body fires a trigger";
  EXPECT_FALSE(trigger(c.name).Fired());

  DriveInto(sub(), c.lane);
  EXPECT_TRUE(c.happened(t));
  EXPECT_TRUE(trigger(c.name).Fired());

  // The effect must be gone before the next entry; otherwise the last check would see what the
  // first firing left behind.
  c.undo(t);
  // This enters from z 5, leaves to z 0 and enters once more, so the spent trigger is crossed
  // twice.
  DriveInto(sub(), c.lane);
  TravelTo(sub(), 0);
  TravelTo(sub(), 10);
  EXPECT_FALSE(c.happened(t)) << "fired once for good";
}

INSTANTIATE_TEST_SUITE_P(
    Each, EveryTrigger,
    ::testing::Values(
        TriggerCase{
            "FireT", 0,
            [](test::TestEngine& e) { return Get<FireManagerScript>(e, "Fire").GrowFire; },
            [](test::TestEngine& e) { Get<FireManagerScript>(e, "Fire").GrowFire = false; }},
        TriggerCase{
            "OxygenT", 10,
            [](test::TestEngine& e) {
              // The indicator starts at step 3 and the trigger lowers it to 2; the undo loads 3
              // again.
              return Get<OxIndicatorScript>(e, "OxygenIndicator").CurrentIndicator() < 3;
            },
            [](test::TestEngine& e) {
              Get<OxIndicatorScript>(e, "OxygenIndicator").LoadData(OxIndicatorScript::OxData{3});
            }},
        TriggerCase{"EyeT", 20,
                    [](test::TestEngine& e) { return Get<SubController>(e, "FakeSub").DoingEye; },
                    [](test::TestEngine& e) { Get<SubController>(e, "FakeSub").DoingEye = false; }},
        TriggerCase{"ProxT", 30,
                    [](test::TestEngine& e) {
                      // Sensor 3 is the left side, going by the order up, right, down, left from
                      // 0, and Sensor 1 below is the right. This trigger also names a sound, so
                      // both effects are required; the quiet one has none and is judged by its
                      // echo.
                      return echoOn(e, "SubEffects/Left") && playedSinceTakenBack(e, knockCopy(e));
                    },
                    [](test::TestEngine& e) {
                      takeBackPlays(e, knockCopy(e));
                      // 150 steps are 3 s, past the ProxTime of 2 s, so the collider is off again
                      // before the sub returns.
                      e.Step(150);  // the echo dies down after its time
                    }},
        TriggerCase{"QuietProxT", 40,
                    [](test::TestEngine& e) { return echoOn(e, "SubEffects/Right"); },
                    [](test::TestEngine& e) { e.Step(150); }},
        TriggerCase{"WaterT", 50,
                    [](test::TestEngine& e) {
                      const auto& w = Get<RisingWaterScript>(e, "Water");
                      // Goal 1 lies at height 2, which takes 4 s to reach. The sub stops about
                      // eight steps after touching the volume, so the water is still moving when
                      // this is read.
                      return w.Move && w.CurrentGoal == 1;
                    },
                    [](test::TestEngine& e) {
                      Get<RisingWaterScript>(e, "Water").Move = false;
                      Get<RisingWaterScript>(e, "Water").CurrentGoal = 0;
                    }},
        TriggerCase{"SoundT", 60,
                    [](test::TestEngine& e) {
                      return playedSinceTakenBack(e, Get<AudioSource>(e, "SoundT"));
                    },
                    [](test::TestEngine& e) { takeBackPlays(e, Get<AudioSource>(e, "SoundT")); }},
        TriggerCase{"SteamT", 70,
                    [](test::TestEngine& e) {
                      // FindActive returns the vent only while it is shown, so this needs both the
                      // flag and the visible steam, and the undo resets both.
                      return Get<SteamEffectManager>(e, "Steam").MyData.Active.at(0) &&
                             e.world().FindActive("Steam/Vent0") != nullptr;
                    },
                    [](test::TestEngine& e) {
                      Get<SteamEffectManager>(e, "Steam").MyData.Active.at(0) = false;
                      e.world().FindIncludingInactive("Steam/Vent0")->SetActive(false);
                    }},
        TriggerCase{
            "TeleportT", 80,
            [](test::TestEngine& e) {
              // The sound stands for the jump, because each drive into the lane sets the sub's
              // position itself.
              return playedSinceTakenBack(e, Get<AudioSource>(e, "TeleportT"));
            },
            [](test::TestEngine& e) { takeBackPlays(e, Get<AudioSource>(e, "TeleportT")); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(WorldTriggers, TwoTriggersInOnePlaceBothFireInTheSameStep) {
  // The volumes begin at z 9. With a radius of 0.5 the body reaches 8.9 here and 9.1 at z 8.6, so
  // a single step separates no contact from contact with both.
  sub().transform().setPosition({90, -2, 8.4f});
  t.Step(2);
  ASSERT_EQ(t.Plays(Get<AudioSource>(t, "PairB")), 0);
  sub().transform().setPosition({90, -2, 8.6f});  // now touching the volume
  t.Step();
  EXPECT_EQ(t.Plays(Get<AudioSource>(t, "PairB")), 1);
  EXPECT_EQ(Get<OxIndicatorScript>(t, "OxygenIndicator").CurrentIndicator(), 2);
  EXPECT_TRUE(trigger("PairA").Fired());
  EXPECT_TRUE(trigger("PairB").Fired());
}

TEST_F(WorldTriggers, AnOxygenDropAtTheLowestStepStaysThereButStillLightsAndSounds) {
  auto& ox = Get<OxIndicatorScript>(t, "OxygenIndicator");
  ox.LoadData(OxIndicatorScript::OxData{0});
  auto& lowest = Get<MeshRenderer>(t, "OxygenIndicator/L0");
  // With the material removed, finding Red afterwards shows that the lamp was lit again although
  // the step stayed at 0.
  lowest.setMaterial(nullptr);
  // The indicator may have sounded before this point, so the check compares with a count taken
  // just before the drive.
  const int beeps = plays("OxygenIndicator");
  DriveInto(sub(), 10);
  EXPECT_EQ(ox.CurrentIndicator(), 0);
  EXPECT_EQ(plays("OxygenIndicator"), beeps + 1);
  // Compares addresses: the lamp must share the scene's own Red material, the first entry in Mats,
  // not hold an equal copy.
  EXPECT_EQ(lowest.sharedMaterial(), &Get<Material>(t, "Mats/Red"));
}

TEST_F(WorldTriggers, TheCurrentMovesOnlyXAndZAndKeepsHeightAndHeading) {
  sub().transform().setLocalEulerAngles({0, 37, 0});
  sub().transform().setPosition({80, -2, 8.4f});
  t.Step(2);
  // The sub is placed by hand and stepped once because DriveInto would walk it back from z 300 to
  // 10 before the position could be read. The two TeleportCoors are x and z.
  sub().transform().setPosition({80, -2, 8.6f});
  t.Step();
  const Vec3 at = sub().transform().position();
  EXPECT_FLOAT_EQ(at.x, 200);
  EXPECT_FLOAT_EQ(at.y, -2);
  EXPECT_FLOAT_EQ(at.z, 300);
  EXPECT_NEAR(sub().transform().localEulerAngles().y, 37, 1e-3);
  EXPECT_GT(Get<MyMouseLook>(t, "PlayerCamera").RumbleAmount, 0) << "the view shakes";
}

TEST_F(WorldTriggers, ATriggerWithoutItsTargetIsStillSpent) {
  t.Logged();
  // This fire trigger has no Manager in the scene. Its flag must be set all the same, so being
  // spent does not depend on the action finding a target.
  DriveInto(sub(), 100);
  EXPECT_TRUE(trigger("Unwired").Fired());
}

TEST_F(WorldTriggers, IdsArePositionedAndRecordsKeepTheirOwnTypes) {
  // The id joins the object's name and its position with two decimals, so moving or renaming a
  // trigger in a scene changes the key of its saved record.
  EXPECT_EQ(trigger("OxygenT").MyID(), "OxygenT(10.00, 0.00, 10.00)");
  const std::any record = trigger("OxygenT").SaveData();
  // any_cast succeeds only for the exact type stored, so this checks the record's C++ type as well
  // as its type name.
  EXPECT_STREQ(std::any_cast<OxygenTriggerScript::SteamTriggerData>(record).kTypeName,
               "OxygenTriggerScript.SteamTriggerData");
  EXPECT_THROW(trigger("OxygenT").LoadData(FireTriggerScript::FireTriggerData{true}),
               std::exception)
      << "a record of another trigger's type is refused";
}

// The checkpoint behind both triggers saves their flags; a continued game shows the lowered
// oxygen step, burns no fire, and crossing both again changes nothing.
TEST_F(WorldTriggers, AContinueBehindFiredOxygenAndFireTriggersRepeatsNeither) {
  DriveInto(sub(), 10);
  DriveInto(sub(), 0);
  ASSERT_EQ(Get<OxIndicatorScript>(t, "OxygenIndicator").CurrentIndicator(), 2);
  ASSERT_TRUE(Get<FireManagerScript>(t, "Fire").GrowFire);
  // The checkpoint lies across the lanes at z 29 to 31 and saves without delay, so driving on to
  // 31 takes the sub into it after both triggers have fired.
  TravelTo(sub(), 31);
  ASSERT_FALSE(AndroidMounter::cachedProgress.empty()) << "the checkpoint saved";

  Open(true);
  // A new scene starts at step 3, so 2 must come from the saved record.
  EXPECT_EQ(Get<OxIndicatorScript>(t, "OxygenIndicator").CurrentIndicator(), 2);
  EXPECT_TRUE(trigger("OxygenT").Fired());
  EXPECT_TRUE(trigger("FireT").Fired());
  EXPECT_FALSE(trigger("SteamT").Fired()) << "what was not crossed stays armed";
  // Loading restores that the trigger is spent without running its action again.
  EXPECT_FALSE(Get<FireManagerScript>(t, "Fire").GrowFire) << "no fire comes back";
  // Both volumes are entered again after loading: a trigger that had lost its flag would lower the
  // oxygen to 1 or set GrowFire.
  DriveInto(sub(), 10);
  DriveInto(sub(), 0);
  EXPECT_EQ(Get<OxIndicatorScript>(t, "OxygenIndicator").CurrentIndicator(), 2);
  EXPECT_FALSE(Get<FireManagerScript>(t, "Fire").GrowFire);
}

}  // namespace
}  // namespace hadal
