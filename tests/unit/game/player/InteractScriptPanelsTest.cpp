// The panels InteractScript opens and closes: map, briefing, note, terminal and the exit
// prompt, in the order of priority the frame step gives them, and the way out to the menu.
#include <gtest/gtest.h>

#include "game/events/MonsterModelTriggerScript.h"
#include "game/mission/TerminalScript.h"
#include "game/player/CarryDataForExiting.h"
#include "game/player/InteractScript.h"
#include "game/player/MyMouseLook.h"
#include "game/player/NoteScript.h"
#include "game/player/PlayerEventScript.h"
#include "support/CabinScene.h"

namespace hadal {
namespace {

// Runs the panels through whole simulated frames: a test taps named actions or writes component
// state directly, the cabin steps, and the test reads back flags and canvas alphas. The fixture
// gives each test a fresh cabin already past its opening pause, and its accessors look components
// up by object name, so state can be arranged and checked between frames. Taps go through
// InteractScript's own handling, while flags written directly bypass it. A derived fixture adds a
// Menu scene for the tests that leave the cabin, and the test of the opening pause builds a cabin
// of its own.
class InteractPanels : public ::testing::Test {
 protected:
  void SetUp() override { cabin.Step(); }  // the opening pause is one frame long here

  InteractScript& inter() { return cabin.Comp<InteractScript>("PlayerCamera"); }
  NoteScript& note() { return cabin.Comp<NoteScript>("Note"); }
  TerminalScript& terminal() { return cabin.Comp<TerminalScript>("TerminalCanvas"); }
  PlayerEventScript& events() { return cabin.Comp<PlayerEventScript>("PlayerEventManager"); }
  MyMouseLook& look() { return cabin.Comp<MyMouseLook>("PlayerCamera"); }
  // Each call creates another ExitButtons object with its own component, so this fires a handler
  // rather than finding an existing one. Handlers called on it take effect without a frame step.
  CarryDataForExiting& touchButtons() {
    SceneObject& o = cabin.world().CreateObject("ExitButtons");
    return o.AddComponent<CarryDataForExiting>();
  }
  // An exact comparison, so a prompt that is only partly faded in reads as closed.
  bool PromptOpen() { return cabin.Alpha("ExitPrompt") == 1; }

  test::Cabin cabin;
};

TEST_F(InteractPanels, EscOpensAndClosesThePromptWhenNothingElseIsOpen) {
  cabin.Tap("Esc");
  EXPECT_TRUE(PromptOpen());
  // Held by reference, so the checks after the second tap see the live state and not a copy from
  // when the prompt was open.
  const auto& g = cabin.Comp<UIGroup>("ExitPrompt");
  EXPECT_TRUE(g.interactable);
  EXPECT_TRUE(g.blocksRaycasts);
  cabin.Tap("Esc");
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(g.interactable);
}

TEST_F(InteractPanels, EscWithTheNoteOpenClosesTheNoteAndOpensNoPrompt) {
  note().DoInteraction();
  ASSERT_TRUE(note().NoteState());
  cabin.Tap("Esc");
  EXPECT_FALSE(note().NoteState());
  EXPECT_FALSE(PromptOpen());
  // The first press was used up on the note, so it takes a second one to reach the prompt.
  cabin.Tap("Esc");
  EXPECT_TRUE(PromptOpen());
}

TEST_F(InteractPanels, EscWithTheTerminalOpenClosesOnlyTheTerminal) {
  terminal().CanType = true;
  cabin.Tap("Esc");
  EXPECT_FALSE(terminal().CanType);
  EXPECT_FALSE(PromptOpen());
  cabin.Tap("Esc");
  EXPECT_TRUE(PromptOpen());
}

TEST_F(InteractPanels, EscClosesMapAndBriefingBeforeThePrompt) {
  cabin.Tap("Map");
  ASSERT_TRUE(inter().MapState);
  cabin.Tap("Esc");
  EXPECT_FALSE(inter().MapState);
  EXPECT_EQ(cabin.Alpha("MapCanvas"), 0);
  EXPECT_FALSE(PromptOpen());
  cabin.Tap("Briefing");
  cabin.Tap("Esc");
  EXPECT_FALSE(inter().BriefingState);
  EXPECT_FALSE(PromptOpen());
}

// Every way of leaving the prompt.
class PromptClosers : public InteractPanels, public ::testing::WithParamInterface<const char*> {};

TEST_P(PromptClosers, CloseThePrompt) {
  // Copied into a std::string so that the comparison below is between texts and not between
  // pointers.
  const std::string how = GetParam();
  cabin.Tap("Esc");
  ASSERT_TRUE(PromptOpen());
  if (how == "touch cancel") {
    touchButtons().CancelPressed();
  } else {
    cabin.Tap(how.c_str());
  }
  EXPECT_FALSE(PromptOpen());
}

INSTANTIATE_TEST_SUITE_P(EscCancelAndTheTouchButton, PromptClosers,
                         ::testing::Values("Esc", "Cancel", "touch cancel"));

TEST_F(InteractPanels, CancelWithThePromptOpenAlsoClosesMapBriefingAndTerminal) {
  cabin.Tap("Esc");
  // Set by hand, because with the prompt open the Map and Briefing actions are ignored.
  inter().MapState = true;
  // Without this the canvas would already be at 0, and the alpha check below would prove nothing.
  cabin.Comp<UIGroup>("MapCanvas").alpha = 1;
  inter().BriefingState = true;
  terminal().CanType = true;
  cabin.Tap("Cancel");
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(inter().MapState);
  EXPECT_EQ(cabin.Alpha("MapCanvas"), 0);
  EXPECT_FALSE(inter().BriefingState);
  EXPECT_FALSE(terminal().CanType);
}

TEST_F(InteractPanels, CancelWithThePromptClosedClosesOnlyTheTerminal) {
  // The map has to come first, since an open terminal blocks the Map action.
  cabin.Tap("Map");
  terminal().CanType = true;
  cabin.Tap("Cancel");
  EXPECT_FALSE(terminal().CanType);
  EXPECT_TRUE(inter().MapState);
}

TEST_F(InteractPanels, MapAndBriefingInOneFrameLeaveTheBriefingOpen) {
  // Both presses reach the same frame, which pins the tie: the briefing wins, and the map's canvas
  // must not be left showing.
  cabin.Tap({"Map", "Briefing"});
  EXPECT_TRUE(inter().BriefingState);
  EXPECT_FALSE(inter().MapState);
  EXPECT_EQ(cabin.Alpha("BriefingCanvas"), 1);
  EXPECT_EQ(cabin.Alpha("MapCanvas"), 0);
}

TEST_F(InteractPanels, MapAndBriefingAreNeverOpenTogether) {
  cabin.Tap("Briefing");
  cabin.Tap("Map");
  EXPECT_TRUE(inter().MapState);
  EXPECT_FALSE(inter().BriefingState);
  EXPECT_EQ(cabin.Alpha("BriefingCanvas"), 0);
  cabin.Tap("Briefing");
  EXPECT_FALSE(inter().MapState);
  EXPECT_TRUE(inter().BriefingState);
  cabin.Tap("Briefing");
  EXPECT_FALSE(inter().BriefingState);
}

TEST_F(InteractPanels, TheMapFreesThePointerAndStopsTheViewTheBriefingDoesNot) {
  cabin.Tap("Map");
  EXPECT_FALSE(look().lockcursor);
  // Closing the map has to give the lock back. It also means the briefing starts from a locked
  // pointer, so a briefing that freed it would be noticed.
  cabin.Tap("Map");
  EXPECT_TRUE(look().lockcursor);
  cabin.Tap("Briefing");
  EXPECT_TRUE(look().lockcursor);
}

TEST_F(InteractPanels, MapAndBriefingDoNothingWhileTheTerminalIsOpen) {
  terminal().CanType = true;
  cabin.Tap("Map");
  cabin.Tap("Briefing");
  EXPECT_FALSE(inter().MapState);
  EXPECT_FALSE(inter().BriefingState);
  // A press that is refused does not count for the tutorial either.
  EXPECT_FALSE(events().MyData.PressedMap);
}

TEST_F(InteractPanels, OpeningMapOrBriefingClosesTheNote) {
  for (const char* action : {"Map", "Briefing"}) {
    SCOPED_TRACE(action);
    // Opened again on each pass, because the previous action closed it.
    note().ToggleNote(true);
    cabin.Tap(action);
    EXPECT_FALSE(note().NoteState());
    cabin.Tap("Esc");  // close the panel again
  }
}

TEST_F(InteractPanels, EveryMapAndBriefingPressCountsForTheTutorial) {
  cabin.Tap("Map");
  // Cleared by hand so that only the second press, the one that closes the map, can set it again.
  events().MyData.PressedMap = false;
  cabin.Tap("Map");  // a closing press counts too
  EXPECT_TRUE(events().MyData.PressedMap);
  EXPECT_FALSE(events().MyData.PressedBriefing);
  cabin.Step(2);
  EXPECT_EQ(cabin.Alpha("Tutorial"), 1);  // up until both were pressed
  cabin.Tap("Map");
  cabin.Tap("Briefing");
  EXPECT_TRUE(events().MyData.PressedBriefing);
  EXPECT_EQ(cabin.Alpha("Tutorial"), 0);  // gone in the frame of the second one
}

TEST_F(InteractPanels, TheCreaturesAttackDelayKeepsMapBriefingAndTerminalClosed) {
  cabin.Tap("Map");
  // Opened after the map tap, which would otherwise have closed it.
  note().ToggleNote(true);
  cabin.Comp<MonsterModelTriggerScript>("MonsterModelTrigger").DoingAttackDelay = true;
  terminal().CanType = true;
  // The delay closes panels that are already open; the briefing tap further down checks that it
  // also refuses new ones.
  cabin.Step();
  EXPECT_FALSE(inter().MapState);
  EXPECT_FALSE(terminal().CanType);
  EXPECT_TRUE(note().NoteState());  // the note is not affected
  cabin.Tap("Briefing");            // (which closes the note, as any briefing press does)
  EXPECT_FALSE(inter().BriefingState);
  EXPECT_EQ(cabin.Alpha("BriefingCanvas"), 0);
  // Note, map and terminal are all closed by now, so this press has nothing else to close and
  // reaches the prompt.
  cabin.Tap("Esc");
  EXPECT_TRUE(PromptOpen());  // nor is the prompt
  cabin.Step(3);
  EXPECT_TRUE(PromptOpen());
}

TEST_F(InteractPanels, WithThePromptOpenMapBriefingAndTouchControlsStayPut) {
  // The opening sequence shows the touch controls on every frame after its pause; here only
  // the interaction's own step is looked at.
  events().setEnabled(false);
  cabin.Tap("Esc");
  // Hidden by hand, so the check after the two taps shows whether a step with the prompt open
  // would bring them back.
  cabin.Get("MainControlsMobile").SetActive(false);
  cabin.Tap("Map");
  cabin.Tap("Briefing");
  EXPECT_FALSE(inter().MapState);
  EXPECT_FALSE(inter().BriefingState);
  EXPECT_FALSE(cabin.Get("MainControlsMobile").activeSelf());
  cabin.Tap("Esc");
  cabin.Step();
  EXPECT_TRUE(cabin.Get("MainControlsMobile").activeSelf());
}

// At 0.5 the prompt does not block the map, as it does at full alpha.
TEST_F(InteractPanels, AHalfFadedPromptCountsAsClosed) {
  cabin.Comp<UIGroup>("ExitPrompt").alpha = 0.5f;
  cabin.Tap("Map");
  EXPECT_TRUE(inter().MapState);
}

TEST_F(InteractPanels, OpeningThePromptStopsTheSpray) {
  inter().HasExtinguisher = true;
  inter().DoExtinguish = true;
  cabin.Tap("Esc");
  EXPECT_FALSE(inter().DoExtinguish);
  // The empty-handed step in SetUp leaves this flag clear, so it is the Esc tap that sets it: the
  // spray ends, but the extinguisher stays armed.
  EXPECT_TRUE(inter().ExtinguisherRaisedButton);
}

TEST_F(InteractPanels, ConfirmAndTheTouchExitDoNothingWhileThePromptIsClosed) {
  cabin.Tap("Confirm");
  touchButtons().ExitPressed();
  // Thirty frames of 1/60 s are half a second, enough for an exit started by mistake to show in
  // the time scale, the fade or the scene.
  cabin.Step(30);
  EXPECT_EQ(cabin.world().time().timeScale(), 1.0f);
  EXPECT_FALSE(cabin.Get("MenuFade").activeSelf());
  EXPECT_EQ(cabin.world().activeSceneName(), "Cabin");
}

TEST(InteractOpeningPause, OnlyThePromptAnswersDuringThePause) {
  test::Cabin cabin("", R"("FirstPauseSpeed": 1)");  // a one-second pause
  cabin.Step();
  auto& inter = cabin.Comp<InteractScript>("PlayerCamera");
  auto& events = cabin.Comp<PlayerEventScript>("PlayerEventManager");
  // The refusals below mean something only while the pause is running, so the test stops here if
  // it has already ended.
  ASSERT_TRUE(events.MyData.DoingFirstPause);
  cabin.Comp<NoteScript>("Note").ToggleNote(true);
  cabin.Tap("Map");
  cabin.Tap("Briefing");
  cabin.Tap("Use");
  EXPECT_FALSE(inter.MapState);
  EXPECT_FALSE(inter.BriefingState);
  EXPECT_FALSE(events.MyData.PressedMap);
  EXPECT_FALSE(events.MyData.PressedBriefing);
  EXPECT_TRUE(cabin.Comp<NoteScript>("Note").NoteState());  // "Use" did not close it either
  // An open note would take the Esc press and the prompt would stay closed.
  cabin.Comp<NoteScript>("Note").ToggleNote(false);
  cabin.Tap("Esc");
  EXPECT_EQ(cabin.Alpha("ExitPrompt"), 1);
}

class InteractWayOut : public InteractPanels {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, which must still run so that the opening pause is over
    // before the first tap.
    InteractPanels::SetUp();
    // One object is enough, since the tests compare only the active scene's name.
    cabin.world().scenes().AddSceneText("Menu", R"({"objects": [{"name": "MenuRoot"}]})");
  }
};

TEST_F(InteractWayOut, ConfirmFreezesFadesInRealTimeAndOpensTheMenu) {
  cabin.Tap("Esc");
  cabin.Tap("Confirm");
  World& w = cabin.world();
  EXPECT_EQ(w.time().timeScale(), 0.0f);
  EXPECT_TRUE(cabin.Get("MenuFade").activeSelf());
  const float frozenAt = w.time().time();
  cabin.Step(10);  // a sixth of a second: half-way up
  const float alpha = cabin.Alpha("MenuFade");
  // Half-way up is about 0.5; the wide bounds check that the fade is under way without fixing its
  // exact curve.
  EXPECT_GT(alpha, 0.3f);
  EXPECT_LT(alpha, 1.0f);
  // At a time scale of 0 game time does not advance, so exact equality holds and the fade must
  // have risen on real time.
  EXPECT_EQ(w.time().time(), frozenAt);
  cabin.Comp<UIGroup>("ExitPrompt").alpha = 0;  // closing the prompt does not cancel it
  // Stops as soon as the menu is active and gives up after 60 frames, so an exit that never
  // finishes fails the check below instead of hanging.
  for (int i = 0; i < 60 && w.activeSceneName() != "Menu"; ++i) cabin.Step();
  EXPECT_EQ(w.activeSceneName(), "Menu");
  // Leaving has to undo the freeze, or the menu would start with its game time stopped.
  EXPECT_EQ(w.time().timeScale(), 1.0f);
}

// Death and the creature's attack switch gameplay input off; the way out switches it back on.
TEST_F(InteractWayOut, TheTouchExitButtonLeavesTooAndTurnsGameplayInputBackOn) {
  cabin.Tap("Esc");
  IInputPlayer& player = cabin.input().GetPlayer(0);
  player.SetCategoryEnabled(MapCategory::Gameplay, false);
  touchButtons().ExitPressed();
  // Checked with no step in between: the handler itself turns the input on and freezes time.
  EXPECT_TRUE(player.IsCategoryEnabled(MapCategory::Gameplay));
  EXPECT_EQ(cabin.world().time().timeScale(), 0.0f);
  for (int i = 0; i < 60 && cabin.world().activeSceneName() != "Menu"; ++i) cabin.Step();
  EXPECT_EQ(cabin.world().activeSceneName(), "Menu");
}

}  // namespace
}  // namespace hadal
