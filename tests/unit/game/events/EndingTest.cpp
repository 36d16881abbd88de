// The ending: the facing check, the countdown, the breach, the final sequence and the end
// screen's panels.
#include <gtest/gtest.h>

#include <vector>

#include "game/common/ControllerRumble.h"
#include "game/common/PlayerOptions.h"
#include "game/events/FinalCanvasScript.h"
#include "game/events/MonsterModelScript.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeManagerScript.h"
#include "game/mission/NodeScript.h"
#include "game/player/MyMouseLook.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"
#include "support/MarkerTemplate.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::Get;

// Fifty frames make one second, and the step counts below are worked out from that.
constexpr float kDt = 0.02f;

// The times to keep in mind are a countdown of 1 s (50 frames), a final wait of 2 s (100 frames)
// and a knock every 3 s (150 frames). The creature stands at x = -5, which is yaw 270 from the
// player at the origin.
const char* kScene = R"({"objects": [
  {"name": "Player", "components": []},
  {"name": "LookBody"},
  {"name": "PlayerCamera", "components": [{"type": "MyMouseLook", "mycont": "LookBody"}]},
  {"name": "Creature", "position": [-5, 1, 0], "components": [
    {"type": "MeshRenderer", "mesh": "sphere"}, {"type": "MonsterModelScript", "MoveSpeed": 0.5}],
   "children": [{"name": "Jaw", "components": [{"type": "MeshRenderer"}]}]},
  {"name": "Blocker", "active": false},
  {"name": "Sounds", "children": [
    {"name": "Breach", "components": [{"type": "AudioSource", "clip": "HullImpact", "group": "Environment"}]},
    {"name": "Gasp", "components": [{"type": "AudioSource", "clip": "Gasp", "group": "Environment"}]},
    {"name": "FinalMusic", "components": [{"type": "AudioSource", "clip": "DroneBed"}]},
    {"name": "Knock", "components": [{"type": "AudioSource", "clip": "HullImpact", "group": "Environment"}]}]},
  {"name": "BloodExplode", "components": [{"type": "ParticleEmitter", "looping": false, "burst": 10}]},
  {"name": "BloodSpray", "components": [{"type": "ParticleEmitter", "looping": false, "duration": 2}]},
  {"name": "EndCanvas", "components": [
    {"type": "UIGroup", "alpha": 0},
    {"type": "FinalCanvasScript", "Groups": ["EndCanvas/Words", "EndCanvas/Credits"],
     "Times": [3, 1], "FadeTimes": [0.5, 2], "EndCanvas": "EndCanvas"}],
   "children": [
     {"name": "Words", "components": [{"type": "UIGroup", "alpha": 0}]},
     {"name": "Credits", "components": [{"type": "UIGroup", "alpha": 0}]}]},
  {"name": "MonsterModelTrigger", "components": [
    {"type": "MonsterModelTriggerScript", "ModelScript": "Creature", "Player": "Player",
     "Blocker": "Blocker", "FinalWaitTime": 2, "FinalMusic": "Sounds/FinalMusic",
     "FinalUI": "EndCanvas", "Mixer": "GameMixer", "AttackDelayTimer": 1,
     "BreachSound": "Sounds/Breach", "MonsterGaspSound": "Sounds/Gasp",
     "BloodExplode": "BloodExplode", "BloodSpray": "BloodSpray",
     "Knock": "Sounds/Knock", "KnockEvery": 3}]}
]})";

class Ending : public ::testing::Test {
 protected:
  void SetUp() override {
    // The ending leaves for "Menu" when its panels are done, so an empty scene of that name is
    // registered before the test scene opens.
    t.world().scenes().AddSceneText("Menu", R"({"objects": []})");
    t.Open("Ending", kScene);
    t.Step();
  }
  MonsterModelTriggerScript& ending() {
    return Get<MonsterModelTriggerScript>(t, "MonsterModelTrigger");
  }
  MonsterModelScript& creature() { return Get<MonsterModelScript>(t, "Creature"); }
  // Turns the Player object itself, whose yaw the facing check follows, and not the camera or
  // LookBody.
  void Face(float yaw) {
    t.world().FindActive("Player")->transform().setLocalEulerAngles({0, yaw, 0});
  }
  int plays(const char* name) { return t.Plays(Get<AudioSource>(t, name)); }
  float level(const char* name) {
    // Starts at 0 so that a parameter the mixer does not fill in cannot pass for the silenced
    // level of -80.
    float db = 0;
    t.engine().services().audio->GetMixer("GameMixer")->GetFloat(name, db);
    return db;
  }
  bool gameplayControls() { return t.engine().services().input->GetPlayer(0).IsCategoryEnabled(0); }
  // Arms the ending facing the creature and runs until the breach.
  void Breach() {
    ending().DoActivate = true;
    Face(270);
    // The countdown takes 50 frames, and one more clears the edge where summed float steps may
    // fall just short of a second.
    t.Step(51);
    ASSERT_TRUE(creature().amactive);
  }

  test::TestEngine t{kDt};
};

struct FacingCase {
  float yaw;
  bool starts;
  // GoogleTest finds this by argument lookup and labels a failing case with its yaw instead of the
  // raw bytes of the struct.
  friend void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.yaw; }
};

class Facing : public Ending, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, StartsTheCountdownOnlyStrictlyBetween240And300) {
  ending().DoActivate = true;
  Face(GetParam().yaw);
  // A single step is enough, because the check runs on each frame once the ending is armed. The
  // breach itself would need a further second.
  t.Step();
  EXPECT_EQ(ending().DoingAttackDelay, GetParam().starts);
}

// The half-degree cases sit just inside the limits and 240 and 300 exactly on them, so a change
// from a strict to an inclusive comparison fails here.
INSTANTIATE_TEST_SUITE_P(Yaws, Facing,
                         ::testing::Values(FacingCase{250, true}, FacingCase{240, false},
                                           FacingCase{300, false}, FacingCase{240.5f, true},
                                           FacingCase{299.5f, true}, FacingCase{90, false},
                                           FacingCase{0, false}));

TEST_F(Ending, NothingHappensUntilArmedAndThenTheBlockerShows) {
  Face(270);
  // Two seconds facing the creature would cover the whole countdown if arming were not required.
  t.Step(100);
  EXPECT_FALSE(ending().DoingAttackDelay);
  EXPECT_FALSE(t.world().FindIncludingInactive("Blocker")->activeSelf());
  // The player turns away before arming, so the blocker can only have appeared because of the
  // arming and not because a countdown began.
  Face(0);
  ending().DoActivate = true;
  t.Step();
  EXPECT_TRUE(t.world().FindIncludingInactive("Blocker")->activeSelf());
  EXPECT_FALSE(ending().DoingAttackDelay);
}

TEST_F(Ending, LookingAwayAfterTheCountdownStartedStillEndsInTheBreach) {
  ending().DoActivate = true;
  Face(270);
  // One frame facing the creature is enough to start the countdown, and the turn away comes only
  // after it.
  t.Step();
  Face(10);
  // With the frame above this makes 46 frames, or 0.92 s, still short of the one-second delay.
  t.Step(45);
  EXPECT_TRUE(ending().DoingAttackDelay);
  EXPECT_FALSE(creature().amactive) << "one second of countdown";
  // Now 52 frames have passed, or 1.04 s, and the breach has come although the player still looks
  // elsewhere.
  t.Step(6);
  EXPECT_TRUE(creature().amactive);
  EXPECT_EQ(plays("Sounds/Breach"), 1);
  EXPECT_EQ(plays("Sounds/Gasp"), 1);
  EXPECT_TRUE(Get<ParticleEmitter>(t, "BloodSpray").isPlaying());
  EXPECT_GT(Get<ParticleEmitter>(t, "BloodExplode").particleCount(), 0);
  EXPECT_GT(Get<MyMouseLook>(t, "PlayerCamera").RumbleAmount, 0);
  EXPECT_FALSE(gameplayControls()) << "the gameplay map category is off";
}

TEST_F(Ending, AfterTheLastPictureAKnockCallsThePlayerToPortUntilTheyTurn) {
  Face(0);
  ending().DoActivate = true;  // armed at the last node: no knock before its picture is in
  // Two seconds is twice the wait for a first knock, so a rhythm started by arming alone would be
  // heard here.
  t.Step(100);
  EXPECT_EQ(plays("Sounds/Knock"), 0);
  ending().CallToPort();
  t.Step(49);  // 0.98 s: the first knock comes a third of KnockEvery (3 s) after the picture
  EXPECT_EQ(plays("Sounds/Knock"), 0);
  // This makes 51 frames since the call, or 1.02 s, just past the first knock at 3 / 3 = 1 s.
  t.Step(2);
  EXPECT_EQ(plays("Sounds/Knock"), 1);
  // The total is 203 frames, or 4.06 s, and the second knock was due at about 4 s.
  t.Step(152);  // 3 s later, the next
  EXPECT_EQ(plays("Sounds/Knock"), 2);
  ending().CallToPort();  // a second call does not restart the rhythm
  Face(270);
  // Six seconds would hold at least one more knock if the rhythm went on. They also cover the 1 s
  // countdown and the 2 s wait, so the final sequence has been reached.
  t.Step(300);
  EXPECT_EQ(plays("Sounds/Knock"), 2) << "turned to the creature: the knocking has done its work";
  EXPECT_TRUE(ending().DoingFinalSequence);
}

// The knocks and the breach are felt in the controller too, scaled by the rumble option; at 0
// nothing is asked of it.
TEST(EndingRumble, EachKnockAndTheBreachRumbleTheControllerByTheOption) {
  // Each option gets an engine of its own, so the rumble count starts from zero in both passes.
  for (const float option : {0.5f, 0.0f}) {
    SCOPED_TRACE(option);
    test::TestEngine e{kDt};
    e.world().scenes().AddSceneText("Menu", R"({"objects": []})");
    e.Open("Ending", kScene);
    e.input().ConnectController(1, "Test Pad");
    // The option is set before the first step and anew in each pass, since the value in force is
    // shared and not held by the engine made here.
    OptionsInForce::current.rumble = option;
    e.Step();
    auto& trigger = Get<MonsterModelTriggerScript>(e, "MonsterModelTrigger");
    // Held by reference, so the later checks read the latest rumble and the running count.
    const auto& rumble = e.input().lastRumble();
    e.world().FindActive("Player")->transform().setLocalEulerAngles({0, 0, 0});
    trigger.DoActivate = true;
    trigger.CallToPort();
    e.Step(51);  // the first knock
    ASSERT_EQ(e.Plays(Get<AudioSource>(e, "Sounds/Knock")), 1);
    // At option 0 the count itself must stay 0; a request with zero strength would already fail.
    EXPECT_EQ(rumble.count, option > 0 ? 1 : 0);
    if (option > 0) {
      // The option scales the strength alone. At 0.5 the knock is half as strong but lasts its
      // full time.
      EXPECT_FLOAT_EQ(rumble.strength, ControllerRumble::kKnock.strength * option);
      EXPECT_FLOAT_EQ(rumble.seconds, ControllerRumble::kKnock.seconds);
    }
    e.Step(152);
    EXPECT_EQ(rumble.count, option > 0 ? 2 : 0) << "every knock, not only the first";
    e.world().FindActive("Player")->transform().setLocalEulerAngles({0, 270, 0});
    // These 51 frames cover the countdown, and the next knock would be nearly three seconds off,
    // so the third rumble can only be the breach.
    e.Step(51);
    ASSERT_TRUE(Get<MonsterModelScript>(e, "Creature").amactive);
    EXPECT_EQ(rumble.count, option > 0 ? 3 : 0);
    if (option > 0) {
      EXPECT_FLOAT_EQ(rumble.strength, ControllerRumble::kBreach.strength * option);
      EXPECT_FLOAT_EQ(rumble.seconds, ControllerRumble::kBreach.seconds);
    }
  }
}

// The knock's caption stands in for where a player would hear it: the port wall lies at 270.
TEST(EndingKnock, TheCaptionSaysWhereThePortWallIsFromThePlayersFacing) {
  struct Case {
    float yaw;
    const char* want;
  };
  // What counts is 270 less the yaw, brought into a half turn either way. Yaw 0 gives -90, to the
  // left; 200 gives 70, to the right; 120 gives 150, behind. At 315 the difference is exactly 45
  // and still counts as ahead. The last two yaws, -90 and 630, are both 270 after whole turns, so
  // values outside 0 to 360 must be wrapped.
  const Case cases[] = {{270, "ahead of you"},  {230, "ahead of you"}, {315, "ahead of you"},
                        {0, "to your left"},    {350, "to your left"}, {180, "to your right"},
                        {200, "to your right"}, {90, "behind you"},    {120, "behind you"},
                        {-90, "ahead of you"},  {630, "ahead of you"}};
  for (const Case& c : cases)
    EXPECT_STREQ(MonsterModelTriggerScript::PortWallFrom(c.yaw), c.want) << c.yaw;
}

TEST_F(Ending, TheCreatureShowsAndMovesOnlyWhileActive) {
  auto& head = Get<MeshRenderer>(t, "Creature");
  // The jaw is a child with a renderer of its own, so hiding the creature has to reach its
  // children too.
  auto& jaw = Get<MeshRenderer>(t, "Creature/Jaw");
  t.Step();
  EXPECT_FALSE(head.enabled());
  EXPECT_FALSE(jaw.enabled());
  const Vec3 before = creature().transform().position();
  Breach();
  t.Step();  // shown from the next physics step
  EXPECT_TRUE(head.enabled());
  EXPECT_TRUE(jaw.enabled());
  // Taken after the first visible step, so the distance below covers exactly 50 frames of
  // movement.
  const Vec3 start = creature().transform().position();
  EXPECT_EQ(start.y, before.y);
  t.Step(50);
  const Vec3 moved = creature().transform().position();
  // One second at MoveSpeed 0.5 is half a unit along +x, towards the player. The tolerance allows
  // two frames of 0.01 each.
  EXPECT_NEAR(moved.x - start.x, 0.5f, 0.02f);
  EXPECT_EQ(moved.z, start.z);
}

TEST_F(Ending, TheFinalSequenceSilencesTheWorldHidesTheCreatureAndRaisesTheEndScreen) {
  Breach();
  // At 95 frames, or 1.9 s after the breach, the wait of 2 s is still running; the ten frames
  // below take it to 2.1 s.
  t.Step(95);
  EXPECT_FALSE(ending().DoingFinalSequence);
  t.Step(10);  // two seconds after the breach
  EXPECT_TRUE(ending().DoingFinalSequence);
  EXPECT_FALSE(creature().amactive);
  EXPECT_FALSE(Get<MeshRenderer>(t, "Creature").enabled());
  EXPECT_EQ(plays("Sounds/FinalMusic"), 1);
  // The alpha must be exactly 1, because the end screen's panels do not start below full opacity.
  EXPECT_EQ(Get<UIGroup>(t, "EndCanvas").alpha, 1);
  EXPECT_EQ(level("EnvironmentVolume"), -80);
  EXPECT_EQ(level("MusicVolume"), -80);
}

TEST_F(Ending, AfterTheFinalSequenceNoBreachComesAgain) {
  Breach();
  t.Step(110);
  ASSERT_TRUE(ending().DoingFinalSequence);
  // Cleared by hand, so that any shake found at the end must come from the second activation.
  Get<MyMouseLook>(t, "PlayerCamera").RumbleAmount = 0;
  // Calls the breach directly, past the facing check and the countdown, so only the final
  // sequence's own state can hold it back.
  ending().Activate();
  t.Step(50);
  EXPECT_EQ(plays("Sounds/Breach"), 1);
  EXPECT_EQ(plays("Sounds/Gasp"), 1);
  EXPECT_FALSE(creature().amactive);
  EXPECT_FALSE(Get<MeshRenderer>(t, "Creature").enabled());
  EXPECT_EQ(Get<MyMouseLook>(t, "PlayerCamera").RumbleAmount, 0) << "the shake is not renewed";
  EXPECT_FALSE(gameplayControls()) << "stays off until the scene is left";
}

// Words: fade speed 0.5 and hold 3, so 2 s in, 3 s shown, 2 s out; then the credits, and the
// menu after them.
TEST_F(Ending, EachPanelFadesInStaysAndFadesOutThenTheMenuOpens) {
  auto& canvas = Get<UIGroup>(t, "EndCanvas");
  auto& words = Get<UIGroup>(t, "EndCanvas/Words");
  auto& credits = Get<UIGroup>(t, "EndCanvas/Credits");
  // The test drives the canvas itself and never arms the ending, so the panel times count from the
  // moment alpha becomes 1.
  canvas.alpha = 0.99f;
  t.Step(100);
  EXPECT_EQ(words.alpha, 0) << "nothing until the end screen is fully opaque";

  canvas.alpha = 1;
  // Ninety-nine frames at 0.5 per second give about 0.99; full alpha comes at about frame 100.
  t.Step(99);
  EXPECT_LT(words.alpha, 1);
  EXPECT_GT(words.alpha, 0.95f);
  t.Step(2);
  EXPECT_EQ(words.alpha, 1);
  // Frame 249 in total. The hold runs from about frame 100 to 250, so the fade out must not have
  // begun.
  t.Step(148);  // just under 3 s fully shown
  EXPECT_EQ(words.alpha, 1);
  t.Step(4);
  EXPECT_LT(words.alpha, 1);
  // Frame 349. Fading from about 250 at 0.5 per second reaches zero at about 350, so a trace of
  // the words is left and the credits have to wait.
  t.Step(96);
  EXPECT_GT(words.alpha, 0) << "two seconds out";
  EXPECT_EQ(credits.alpha, 0);
  t.Step(6);
  EXPECT_EQ(words.alpha, 0);
  EXPECT_GT(credits.alpha, 0) << "the next panel follows";
  // The credits take 25 + 50 + 25 frames, from about 350 to 450. This step ends at 445 with the
  // scene still open, and the next passes 450.
  t.Step(90);  // the credits: half a second in, one shown, half a second out
  EXPECT_EQ(t.world().activeSceneName(), "Ending");
  t.Step(15);
  EXPECT_EQ(t.world().activeSceneName(), "Menu");
}

// The end screen's words about the chart follow the log as it stands when the screen comes up,
// since the ending arms at the last node before its picture is taken.
const char* kLogScene = R"({"objects": [
  {"name": "NodeMarkersWrapper"},
  {"name": "NodeManager", "components": [{"type": "NodeManagerScript", "PositionError": 5,
     "AngleError": 5}]},
  {"name": "A", "tag": "NodeTag", "components": [{"type": "NodeScript", "MarkerTemplate": "TestMarker"}]},
  {"name": "B", "tag": "NodeTag", "components": [{"type": "NodeScript", "MarkerTemplate": "TestMarker"}]},
  {"name": "C", "tag": "NodeTag", "components": [{"type": "NodeScript", "MarkerTemplate": "TestMarker"}]},
  {"name": "EndCanvas", "components": [
    {"type": "UIGroup", "alpha": 0},
    {"type": "FinalCanvasScript", "Groups": ["EndCanvas/Chart"], "Times": [3], "FadeTimes": [1],
     "EndCanvas": "EndCanvas", "LogLine": "EndCanvas/Chart/Text",
     "AllLoggedText": "every node ticked off",
     "SomeLoggedText": "{logged} of {total} ticked off, {total} asked"}],
   "children": [{"name": "Chart", "components": [{"type": "UIGroup", "alpha": 0}], "children": [
     {"name": "Text", "components": [{"type": "TextElement", "text": "unwritten"}]}]}]}
]})";

TEST(EndingLog, TheChartsWordsCountTheNodesTheLogHolds) {
  struct Case {
    std::vector<const char*> done;
    const char* want;
  };
  // An empty log uses the same counting text as a partial one. Only a full log, 3 of 3, switches
  // to AllLoggedText. The total stands twice in the counting text, so both places must be filled
  // in.
  const Case cases[] = {
      {{}, "0 of 3 ticked off, 3 asked"},
      {{"A", "C"}, "2 of 3 ticked off, 3 asked"},
      {{"A", "B", "C"}, "every node ticked off"},
  };
  for (const Case& c : cases) {
    test::TestEngine t{kDt};
    // The nodes name TestMarker as their marker template, so it is registered before the scene
    // opens.
    t.world().scenes().AddTemplateText("TestMarker", test::kMarker);
    t.Open("EndingLog", kLogScene);
    // The nodes need this step to have their markers, since the next line writes through MyMarker.
    t.Step();
    for (const char* node : c.done) Get<NodeScript>(t, node).MyMarker->Status = true;
    t.Step();
    auto& line = Get<TextElement>(t, "EndCanvas/Chart/Text");
    EXPECT_EQ(line.text, "unwritten") << "nothing is written before the screen is up";
    Get<UIGroup>(t, "EndCanvas").alpha = 1;
    t.Step();
    EXPECT_EQ(line.text, c.want) << c.done.size() << " done";
    // Flipping B changes the count in each case: 0 becomes 1, 2 becomes 3 and 3 becomes 2. A text
    // written again on the next frame would therefore differ.
    Get<NodeScript>(t, "B").MyMarker->Status = !Get<NodeScript>(t, "B").MyMarker->Status;
    t.Step();
    EXPECT_EQ(line.text, c.want) << "written once, as the screen came up";
  }
}

}  // namespace
}  // namespace hadal
