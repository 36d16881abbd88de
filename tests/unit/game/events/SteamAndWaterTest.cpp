// Steam vents that burst once and stay open, their saved flags, and water rising to its goals.
#include <gtest/gtest.h>

#include "game/core/SaveLoadManagerScript.h"
#include "game/events/RisingWaterScript.h"
#include "game/events/SteamEffectManager.h"
#include "platform/audio/AudioSource.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::Get;

// Runs a steam manager with three vents and one rising water surface at 50 steps a second. Steam
// tests call the manager directly and then compare three things that can differ: the saved flag,
// the visible steam object and the number of burst sounds. Water tests pick a goal by its index
// and follow the height, which grows by 0.5 * 0.02 = 0.01 a step.
constexpr float kDt = 0.02f;

const char* kScene = R"({"objects": [
  {"name": "Steam_Manager", "components": [
    {"type": "SteamEffectManager", "Steam": ["Vent0/Steam", "Vent1/Steam", "Vent2/Steam"],
     "Burst": ["Vent0", "Vent1", "Vent2"]}]},
  {"name": "Vent0", "components": [{"type": "AudioSource", "clip": "SteamBurst"}],
   "children": [{"name": "Steam", "active": false}]},
  {"name": "Vent1", "components": [{"type": "AudioSource", "clip": "SteamBurst"}],
   "children": [{"name": "Steam", "active": false}]},
  {"name": "Vent2", "components": [{"type": "AudioSource", "clip": "SteamBurst"}],
   "children": [{"name": "Steam", "active": false}]},
  {"name": "Water", "position": [3, 0, -2], "components": [
    {"type": "RisingWaterScript", "Goals": [1, 0.4, 1.6], "MoveSpeed": 0.5}]}
]})";

class SteamAndWater : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Hazards", kScene);
    t.Step();
  }
  SteamEffectManager& steam() { return Get<SteamEffectManager>(t, "Steam_Manager"); }
  // The steam objects start inactive, so the lookup has to include inactive ones.
  bool shown(int vent) {
    return t.world().FindIncludingInactive("Vent" + std::to_string(vent) + "/Steam")->activeSelf();
  }
  int bursts(int vent) { return t.Plays(Get<AudioSource>(t, "Vent" + std::to_string(vent))); }
  RisingWaterScript& water() { return Get<RisingWaterScript>(t, "Water"); }
  Vec3 surface() { return water().transform().position(); }

  test::TestEngine t{kDt};
};

TEST_F(SteamAndWater, EveryVentStartsClosedAndABurstShowsItForGood) {
  EXPECT_EQ(steam().MyData.Active, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(steam().MyID(), "Steam_Manager");
  steam().ActivateSteam(1);
  steam().ActivateSteam(1);  // two triggers on one vent
  t.Step(100);
  EXPECT_EQ(steam().MyData.Active, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(0));
  // A second call on an open vent sounds the burst again, although the flag and the steam stay as
  // they were.
  EXPECT_EQ(bursts(1), 2);
  EXPECT_EQ(bursts(0), 0);
}

// A save from a level with fewer vents: the flags grow to the vent list first, and nothing is
// written beyond them.
TEST_F(SteamAndWater, ABurstBeyondAShortLoadedFlagArrayGrowsItToTheVentList) {
  steam().LoadData(SteamEffectManager::SteamManagerData{{true}});
  steam().ActivateSteam(2);
  EXPECT_EQ(steam().MyData.Active, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(shown(2));
  EXPECT_EQ(bursts(2), 1);
}

// A vent number the list does not hold is a mistake of the scene: nothing bursts, the saved
// flags stay one per vent, and the log names the number.
class SteamOutsideTheList : public SteamAndWater, public ::testing::WithParamInterface<int> {};

TEST_P(SteamOutsideTheList, DoesNothingButSaySo) {
  t.Logged();
  steam().ActivateSteam(GetParam());
  EXPECT_EQ(steam().MyData.Active, (std::vector<bool>{false, false, false}));
  for (int vent = 0; vent < 3; ++vent) {
    EXPECT_FALSE(shown(vent));
    EXPECT_EQ(bursts(vent), 0);
  }
  bool said = false;
  for (const std::string& line : t.Logged())
    said |= line.find("vent " + std::to_string(GetParam())) != std::string::npos;
  EXPECT_TRUE(said);
}

INSTANTIATE_TEST_SUITE_P(Vents, SteamOutsideTheList, ::testing::Values(3, 7, -1));

// Through the progress file's text and back into a fresh scene, as a continue does.
TEST_F(SteamAndWater, AContinueWithTwoVentsOpenKeepsTheFlagsAndShowsNoSteam) {
  steam().ActivateSteam(0);
  steam().ActivateSteam(2);
  SaveLoadManagerScript::SaveDataClass saved;
  saved.Data[steam().MyID()] = steam().SaveData();
  const std::string text = SaveLoadManagerScript::Serialize(saved);

  // The fresh scene starts with closed vents and unplayed sources, so open flags can come from the
  // saved text alone.
  t.Open("Hazards2", kScene);
  t.Step();
  const auto loaded =
      SaveLoadManagerScript::Deserialize<SaveLoadManagerScript::SaveDataClass>(text);
  steam().LoadData(loaded.Data.at("Steam_Manager"));
  t.Step(10);
  EXPECT_EQ(steam().MyData.Active, (std::vector<bool>{true, false, true}));
  // LoadData brings back the flags without showing steam or sounding a burst.
  for (int vent = 0; vent < 3; ++vent) EXPECT_FALSE(shown(vent)) << vent;
  EXPECT_EQ(bursts(0), 0);
}

TEST_F(SteamAndWater, WaterOneUnitBelowItsGoalArrivesInAboutTwoSecondsExactlyThere) {
  water().TriggerWater(0);
  // 99 steps raise the surface to about 0.99; the next two reach the goal, and y must then equal 1
  // without a rounding remainder.
  t.Step(99);
  EXPECT_TRUE(water().Move);
  EXPECT_LT(surface().y, 1);
  t.Step(2);
  EXPECT_FALSE(water().Move);
  EXPECT_EQ(surface(), (Vec3{3, 1, -2})) << "x and z stay, y ends exactly at the goal";
  t.Step(20);
  EXPECT_EQ(surface().y, 1) << "it stays";
}

TEST_F(SteamAndWater, AGoalBelowTheSurfaceIsReachedInTheNextFrame) {
  water().TriggerWater(0);
  t.Step(120);
  // The surface rests at 1 and goal 1 is 0.4. Sinking at the rising speed would take 60 steps, but
  // a lower goal is taken in one.
  water().TriggerWater(1);
  t.Step();
  EXPECT_FLOAT_EQ(surface().y, 0.4f);
  EXPECT_FALSE(water().Move);
}

TEST_F(SteamAndWater, ANewGoalWhileRisingReplacesTheOldOne) {
  water().TriggerWater(0);
  t.Step(50);
  // CurrentGoal is an index into Goals, so 2 means the height 1.6. The surface is near 0.5 here,
  // near 1.5 after 100 steps, and arrives after about 110.
  water().CurrentGoal = 2;  // as the rising-water trigger sets it
  water().Move = true;
  t.Step(100);
  EXPECT_TRUE(water().Move);
  EXPECT_GT(surface().y, 1.4f) << "it went on past the first goal";
  t.Step(20);
  EXPECT_FALSE(water().Move);
  EXPECT_FLOAT_EQ(surface().y, 1.6f);
}

}  // namespace
}  // namespace hadal
