// The intro's timing and input, the loading text's cycle, and the master volume's fade down
// and back up across a loading screen.
#include <gtest/gtest.h>

#include "game/frontend/IntroManager.h"
#include "platform/Input.h"
#include "support/MenuTestSupport.h"

namespace hadal {
namespace {

// Plays the intro, the loading text and the master volume's fade frame by frame on a test engine
// with a fixed step, so that seconds become counted frames. The intro tests watch the prompt's
// alpha and the active scene's name while presses and touches come before or after the time is up.
// The volume tests switch a loading screen on to start the fade down, then load a second scene
// whose own fader raises the volume again; restoreOwed is static and so outlives the first fader.
const char* kIntro = R"({"objects": [
  {"name": "Intro", "components": [{"type": "IntroManager", "TimeUntilSceneChange": 10, "ContinueCanvas": "Prompt"}]},
  {"name": "Prompt", "components": [{"type": "UIGroup", "alpha": 0}]}]})";

class Intro : public ::testing::Test {
 protected:
  // MainScene is registered before the intro opens, so that the intro has a scene to change to.
  void Open(const char* scene = kIntro) {
    t.world().scenes().AddSceneText("MainScene", R"({"objects": [{"name": "Game"}]})");
    t.Open("IntroScene", scene);
  }
  // Ten frames make a second. Adding 0.5 rounds to the nearest frame, so a product just under a
  // whole number does not lose one to truncation.
  void Seconds(float s) { t.Step(static_cast<int>(s * 10 + 0.5f)); }
  // The button is down for exactly one frame. Its release is first seen in the next step, so a
  // test must step again before a second press counts as new.
  void PressAnyButton() {
    t.input().ScriptSetButton("Confirm", true);
    t.Step();
    t.input().ScriptSetButton("Confirm", false);
  }
  float prompt() { return t.world().FindActive("Prompt")->GetComponent<UIGroup>()->alpha; }
  IntroManager& intro() { return *t.world().FindActive("Intro")->GetComponent<IntroManager>(); }
  std::string scene() { return t.world().activeSceneName(); }
  test::TestEngine t{0.1f};
};

// The early press comes at 5 s of the 10. The checks after it fall at about 6 s, where a kept
// press has not yet met the time, and at about 11 s, where it would have.
TEST_F(Intro, APressBeforeTheTimeIsIgnoredAndOneAfterItEntersTheGame) {
  Open();
  Seconds(5);
  EXPECT_TRUE(t.engine().services().input->GetPlayer(0).IsCategoryEnabled(MapCategory::Intro));
  EXPECT_EQ(prompt(), 0);  // the game scene is ready, the time is not up
  PressAnyButton();
  Seconds(1);
  EXPECT_EQ(scene(), "IntroScene");
  Seconds(5);
  EXPECT_EQ(prompt(), 1);
  EXPECT_EQ(scene(), "IntroScene");  // the earlier press was not kept
  PressAnyButton();
  t.Step();
  EXPECT_EQ(scene(), "MainScene");
  EXPECT_FALSE(t.engine().services().input->GetPlayer(0).IsCategoryEnabled(MapCategory::Intro));
}

TEST_F(Intro, WithNoTimeSetThePromptShowsAsSoonAsTheGameIsReady) {
  Open(R"({"objects": [
    {"name": "Intro", "components": [{"type": "IntroManager", "ContinueCanvas": "Prompt"}]},
    {"name": "Prompt", "components": [{"type": "UIGroup", "alpha": 0}]}]})");
  t.Step(3);
  EXPECT_EQ(prompt(), 1);
}

// The first touch comes at 3 s and the scene is checked at 11 s, so a remembered touch would have
// changed it by then.
TEST_F(Intro, ATouchBeforeTheTimeIsForgottenOneAfterItIsKept) {
  Open();
  Seconds(3);
  intro().ForceContinue();
  EXPECT_FALSE(intro().forceContinue);
  Seconds(8);
  EXPECT_EQ(scene(), "IntroScene");
  intro().ForceContinue();
  EXPECT_TRUE(intro().forceContinue);
  t.Step(2);
  EXPECT_EQ(scene(), "MainScene");
}

TEST_F(Intro, TheTimeCountsGameTimeAndRunsOnBelowZero) {
  Open();
  Seconds(12);
  EXPECT_NEAR(intro().TimeUntilSceneChange, -2, 1e-3);
}

// The time scale is 0 before the screen comes on, so game time cannot drive the dots. Each sample
// is 4 x 0.125 = 0.5 s after the last.
TEST(LoadingText, CyclesUpToThreeDotsEveryHalfSecondOfRealTimeEvenFrozen) {
  test::TestEngine t(0.125f);  // exact in binary: four frames a half second
  t.Open("L", R"({"objects": [{"name": "Screen", "active": false, "components": [
      {"type": "LoadingScreenText", "loadingText": "Screen/Text"}], "children": [
      {"name": "Text", "components": [{"type": "TextElement", "text": "Please wait"}]}]}]})");
  t.world().time().setTimeScale(0);
  t.world().FindIncludingInactive("Screen")->SetActive(true);
  const TextElement& text = *t.world().FindActive("Screen/Text")->GetComponent<TextElement>();
  t.Step();  // the first frame starts the cycle
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    t.Step(4);
    seen.push_back(text.text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading",
                                            "Loading.", "Loading.."}));
}

class MasterVolume : public ::testing::Test {
 protected:
  void SetUp() override {
    t.world().scenes().AddSceneText("Next", R"({"objects": [
      {"name": "Fader", "components": [{"type": "FadeMasterVolume"}]}]})");
    t.Open("Here", R"({"objects": [
      {"name": "Fader", "components": [{"type": "FadeMasterVolume"}]},
      {"name": "Screen", "active": false, "components": [{"type": "LoadingScreenText"}]}]})");
    t.Step();
  }
  float volume() { return t.engine().services().audio->listenerVolume(); }
  void ShowScreen() { t.world().FindIncludingInactive("Screen")->SetActive(true); }
  void Seconds(float s) { t.Step(static_cast<int>(s * 10 + 0.5f)); }
  test::TestEngine t{0.1f};
};

// Falling from 1 to 0.1 in 4.5 s is 0.2 a second, or 0.02 a frame. After 2.2 s the volume is near
// 0.56, and on the way back near 0.54, which the two halfway checks allow for.
TEST_F(MasterVolume, FallsToATenthIn4Point5SecondsAndComesBackInTheNextScene) {
  ShowScreen();
  Seconds(2.2f);
  EXPECT_GT(volume(), 0.5f);
  Seconds(2.4f);
  EXPECT_LE(volume(), 0.1f + 1e-4f);
  EXPECT_GT(volume(), 0.05f);  // one step under at most
  EXPECT_TRUE(FadeMasterVolume::restoreOwed);
  // The screen goes with its scene; the incoming scene's fader brings the volume back.
  t.world().LoadScene("Next");
  t.Step();
  Seconds(2.2f);
  EXPECT_LT(volume(), 0.6f);
  Seconds(2.5f);
  EXPECT_GE(volume(), 1.0f - 1e-4f);
  EXPECT_FALSE(FadeMasterVolume::restoreOwed);
}

// Two seconds take 0.4 off, and the way back starts from that 0.6 rather than from a tenth: the
// single step and 1.9 s make the 20 frames it needs.
TEST_F(MasterVolume, AScreenGoneAfterTwoSecondsIsBackAfterTwoMore) {
  ShowScreen();
  Seconds(2);
  EXPECT_NEAR(volume(), 0.6f, 0.021f);
  t.world().LoadScene("Next");
  t.Step();
  Seconds(1.9f);
  EXPECT_GE(volume(), 1.0f - 1e-4f);
}

// The five further seconds are longer than a whole fade down, so a mute still running would show.
// The last part proves that a restore does not block a later mute.
TEST_F(MasterVolume, ARestoreStopsAMuteOnTheSameInstance) {
  auto& fader = *t.world().FindActive("Fader")->GetComponent<FadeMasterVolume>();
  ShowScreen();
  Seconds(1);
  fader.ResetMasterVolume();
  Seconds(2);
  EXPECT_GE(volume(), 1.0f - 1e-4f);
  Seconds(5);
  EXPECT_GE(volume(), 1.0f - 1e-4f);  // the mute did not carry on underneath
  fader.MuteMasterVolume();
  Seconds(1);
  EXPECT_LT(volume(), 0.85f);
}

// No scene change follows, so nothing restores the volume and the fade runs on to its end: 1 + 5 s
// is more than the 4.5 it takes.
TEST_F(MasterVolume, SwitchingTheScreenOffAnnouncesNothing) {
  ShowScreen();
  Seconds(1);
  t.world().FindIncludingInactive("Screen")->SetActive(false);
  Seconds(5);
  EXPECT_LE(volume(), 0.1f + 1e-4f);
}

}  // namespace
}  // namespace hadal
