// The opening sequence: the pause, the tutorial hint, the touch controls, and what a loaded
// record changes.
#include <gtest/gtest.h>

#include "game/common/FadeInCanvasGroup.h"
#include "game/player/PlayerEventScript.h"
#include "game/sub/DepthMeterScript.h"
#include "platform/audio/AudioSource.h"
#include "support/CabinScene.h"

namespace hadal {
namespace {

// A 0.4 s pause (four frames of 0.1 s), with the opening fade, the two sounds and the depth
// meter rising at 0.5 a second.
const char* kOpening = R"(,
    {"name": "FirstFade", "components": [{"type": "UIGroup", "alpha": 1},
      {"type": "FadeInCanvasGroup", "FadeSpeed": 1, "InitialPause": 2}]},
    {"name": "Radio", "components": [{"type": "AudioSource"}]},
    {"name": "Music", "components": [{"type": "AudioSource"}]},
    {"name": "Gauge", "components": [{"type": "DepthMeterScript"}]})";

class Opening : public ::testing::Test {
 protected:
  Opening()
      : cabin(kOpening, R"("FirstPauseSpeed": 2.5, "RadioChatter": "Radio",
                           "FirstMusic": "Music", "Meter": "Gauge", "DepthIndicatorSpeed": 0.5)",
              0.1f, false) {}
  int Plays(const char* name) { return cabin.t.Plays(cabin.Comp<AudioSource>(name)); }
  float Depth() { return cabin.Comp<DepthMeterScript>("Gauge").CurrentLerp(); }
  PlayerEventScript& events() { return cabin.Comp<PlayerEventScript>("PlayerEventManager"); }
  SceneObject& controls() { return cabin.Get("MainControlsMobile"); }
  test::Cabin cabin;
};

TEST_F(Opening, ANewGameHoldsThePlayerForThePauseThenShowsTheHint) {
  cabin.Step();
  EXPECT_TRUE(events().MyData.DoingFirstPause);
  EXPECT_TRUE(events().MyData.DidRadioChatter);
  EXPECT_TRUE(events().MyData.DidFirstMusic);
  EXPECT_FALSE(controls().activeSelf());  // touch controls hidden during the pause
  EXPECT_EQ(cabin.Alpha("Tutorial"), 0);
  cabin.Step(2);  // 0.3 s of a 0.4 s pause
  EXPECT_TRUE(events().MyData.DoingFirstPause);
  EXPECT_FALSE(controls().activeSelf());
  cabin.Step();
  EXPECT_FALSE(events().MyData.DoingFirstPause);
  EXPECT_EQ(events().FirstPauseDelay, 0.0f);
  EXPECT_EQ(cabin.Alpha("Tutorial"), 1);
  EXPECT_TRUE(controls().activeSelf());
}

TEST_F(Opening, TheRadioAndTheMusicStartOnceOnTheFirstFrameEnd) {
  cabin.Step();
  EXPECT_EQ(Plays("Radio"), 1);
  EXPECT_EQ(Plays("Music"), 1);
  cabin.Step(10);
  EXPECT_EQ(Plays("Radio"), 1);
  EXPECT_EQ(Plays("Music"), 1);
  EXPECT_TRUE(controls().activeSelf());  // hidden once, never again
}

TEST_F(Opening, TheDepthMeterRisesOnlyDuringThePause) {
  cabin.Step(4);  // the pause ends at the end of the fourth frame
  EXPECT_NEAR(Depth(), 4 * 0.1f * 0.5f, 1e-5);
  cabin.Step(3);
  EXPECT_NEAR(Depth(), 4 * 0.1f * 0.5f, 1e-5);
}

// The interaction sets the two flags as the player presses "Map" and "Briefing".
TEST_F(Opening, TheHintGoesOnceBothPanelsWereOpenedInAnyOrder) {
  cabin.Step(5);
  ASSERT_EQ(cabin.Alpha("Tutorial"), 1);
  events().MyData.PressedBriefing = true;
  cabin.Step(3);
  EXPECT_EQ(cabin.Alpha("Tutorial"), 1);
  events().MyData.PressedMap = true;
  cabin.Step();
  EXPECT_EQ(cabin.Alpha("Tutorial"), 0);
  cabin.Step(5);
  EXPECT_EQ(cabin.Alpha("Tutorial"), 0);  // never shown again
}

TEST_F(Opening, NothingHappensWhileALoadIsPending) {
  SaveLoadManagerScript::waitingForLoad = true;
  cabin.Step(3);
  SaveLoadManagerScript::waitingForLoad = false;
  EXPECT_EQ(Plays("Radio"), 0);
  EXPECT_FALSE(events().MyData.DidRadioChatter);
  EXPECT_FALSE(events().MyData.DidFirstMusic);
  EXPECT_EQ(events().FirstPauseDelay, 1.0f);
  EXPECT_TRUE(controls().activeSelf());
}

TEST_F(Opening, AContinuedGameSkipsTheOpeningScreensPauseAndThePlayersPause) {
  cabin.Step();
  PlayerEventScript::EventData saved;
  saved.DidRadioChatter = saved.DidFirstMusic = true;
  saved.PressedMap = true;
  events().LoadData(saved);
  EXPECT_EQ(cabin.Comp<FadeInCanvasGroup>("FirstFade").InitialPause, 0.0f);
  cabin.Step();
  EXPECT_FALSE(events().MyData.DoingFirstPause);
  EXPECT_EQ(Plays("Radio"), 1);  // only the new game's first frame played them
  EXPECT_EQ(Plays("Music"), 1);
  // Not both panels were opened: the hint comes back once the countdown has run out.
  cabin.Step(4);
  EXPECT_EQ(cabin.Alpha("Tutorial"), 1);
}

TEST_F(Opening, AContinuedGameWithBothPanelsSeenNeverShowsTheHint) {
  cabin.Step();
  PlayerEventScript::EventData saved{false, true, true, true, true};
  events().LoadData(saved);
  cabin.Step(10);
  EXPECT_EQ(cabin.Alpha("Tutorial"), 0);
}

TEST_F(Opening, ARecordBeforeTheMusicKeepsTheFadesPause) {
  PlayerEventScript::EventData saved;  // all false
  events().LoadData(saved);
  EXPECT_EQ(cabin.Comp<FadeInCanvasGroup>("FirstFade").InitialPause, 2.0f);
}

TEST_F(Opening, SavesItsFlagsUnderItsOwnKeyAndRefusesOtherRecords) {
  cabin.Step();
  EXPECT_EQ(events().MyID(), "Player_Event_Manager");
  const std::any saved = events().SaveData();
  ASSERT_NE(std::any_cast<PlayerEventScript::EventData>(&saved), nullptr);
  EXPECT_EQ(std::any_cast<PlayerEventScript::EventData>(saved), events().MyData);
  const auto before = events().MyData;
  EXPECT_THROW(events().LoadData(std::any(3.0f)), std::bad_any_cast);
  EXPECT_EQ(events().MyData, before);
}

TEST(OpeningWithoutTouchControls, RunsWithoutThem) {
  test::TestEngine t(0.1f);
  SaveLoadManagerScript::waitingForLoad = false;
  t.Open("E", R"({"objects": [{"name": "PlayerEventManager", "components": [
      {"type": "PlayerEventScript", "FirstPauseSpeed": 5}]}]})");
  t.Step(3);
  auto* e = t.world().FindActive("PlayerEventManager")->GetComponent<PlayerEventScript>();
  EXPECT_FALSE(e->MyData.DoingFirstPause);
  EXPECT_TRUE(t.Logged().empty());
}

}  // namespace
}  // namespace hadal
