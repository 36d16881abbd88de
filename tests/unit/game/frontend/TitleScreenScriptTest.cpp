// The stand-in title screen: what it offers, and where each choice leads.
#include <gtest/gtest.h>

#include "game/core/AndroidMounter.h"
#include "game/core/PersistScript.h"
#include "game/frontend/TitleScreenScript.h"
#include "platform/Application.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Runs a three-choice title menu in a test engine, by scripted input or direct calls, and checks
// the selection, the load request and the scene that follows. The tests begin with Open, passing
// the saved progress as text, because that text decides whether Continue can be chosen. Open also
// registers a one-object MainScene, so a dive has somewhere to go. The progress lives in a static
// that outlasts the engine, so TearDown clears it before the next test.
const char* kMenu = R"({"objects": [
  {"name": "Manager", "components": [
    {"type": "GameManagerScript", "PersistTemplate": "PersistTemplate"},
    {"type": "TitleScreenScript", "NewGameText": "New", "ContinueText": "Cont", "QuitText": "Quit"}]},
  {"name": "New", "components": [{"type": "TextElement"}]},
  {"name": "Cont", "components": [{"type": "TextElement"}]},
  {"name": "Quit", "components": [{"type": "TextElement"}]}
]})";

class TitleScreenTest : public ::testing::Test {
 protected:
  void Open(const std::string& progress) {
    // Must come before the menu opens and steps, so the script finds the save, or its absence,
    // when it makes its first selection.
    AndroidMounter::cachedProgress = progress;
    t.world().scenes().AddSceneText("MainScene", R"({"objects": [{"name": "Game"}]})");
    t.Open("Menu", kMenu);
    t.Step();
  }
  TitleScreenScript& title() {
    return *t.world().FindActive("Manager")->GetComponent<TitleScreenScript>();
  }
  // PERSIST is not in kMenu but appears at run time, and it can still be found after MainScene has
  // replaced the menu.
  PersistScript& persist() {
    return *t.world().FindActive("PERSIST")->GetComponent<PersistScript>();
  }
  void TearDown() override { AndroidMounter::cachedProgress.clear(); }
  test::TestEngine t;
};

TEST_F(TitleScreenTest, WithoutASaveContinueIsSkippedAndNewDiveStartsWithoutALoad) {
  Open("");
  EXPECT_EQ(title().Selected, TitleScreenScript::NewGame);
  t.input().ScriptSetAxis("UIVertical", -1);  // down
  t.Step();
  EXPECT_EQ(title().Selected, TitleScreenScript::Quit);
  t.Step(5);  // held: one move per push
  EXPECT_EQ(title().Selected, TitleScreenScript::Quit);
  // One frame at rest ends the held push, so the next deflection counts as a new one.
  t.input().ScriptSetAxis("UIVertical", 0);
  t.Step();
  t.input().ScriptSetAxis("UIVertical", 1);  // up again, past Continue
  t.Step();
  EXPECT_EQ(title().Selected, TitleScreenScript::NewGame);
  EXPECT_EQ(t.world().FindActive("New")->GetComponent<TextElement>()->text, "> New dive");
  t.input().ScriptSetButton("Confirm", true);
  t.Step(2);
  EXPECT_EQ(t.world().activeSceneName(), "MainScene");
  EXPECT_FALSE(persist().DoLoad);
}

TEST_F(TitleScreenTest, WithASaveContinueIsOfferedFirstAndRaisesTheLoadRequest) {
  // An empty Data object is enough to count as a save.
  Open("{\"Data\": {}}");
  EXPECT_EQ(title().Selected, TitleScreenScript::Continue);
  title().Choose();
  EXPECT_TRUE(persist().DoLoad);
  EXPECT_EQ(persist().LoadName, "progress");
  t.Step();
  EXPECT_EQ(t.world().activeSceneName(), "MainScene");
  EXPECT_TRUE(t.engine().services().input->GetPlayer(0).IsCategoryEnabled(MapCategory::Gameplay));
}

TEST_F(TitleScreenTest, QuitAsksTheApplicationToQuit) {
  Open("");
  // Without a save there are two choices, so one move from New dive lands on Quit.
  title().MoveSelection(-1);
  EXPECT_EQ(title().Selected, TitleScreenScript::Quit);
  title().Choose();
  EXPECT_TRUE(t.engine().services().app->quitRequested());
}

}  // namespace
}  // namespace hadal
