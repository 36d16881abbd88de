// The game's class-wide fields start afresh with every test engine, as they do with every run
// of the program: one test's mount, caches, flags and subscribers never reach the next.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "game/core/AndroidMounter.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/frontend/FadeMasterVolume.h"
#include "game/frontend/LoadingScreenText.h"
#include "game/frontend/MenuControllerScript.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Dirties the class-wide fields under one engine, partly through a booted mount and partly by
// plain assignment, then reads them under a second. The inner block ends the first engine before
// the second is built, so the two never overlap. The statics outlive both, and the test passes
// whether teardown or start-up puts them back.
TEST(GameClassFields, ANewTestEngineStartsTheGameAsAFreshRunWould) {
  {
    test::TestEngine first;
    first.world().scenes().AddSceneText("Menu", R"({"objects": []})");
    first.Open("Boot", R"({"objects": [{"name": "Mount", "components": [
        {"type": "AndroidMounter"}]}]})");
    // The next lines call through me, so a mount that did not come up must stop the test here.
    ASSERT_TRUE(AndroidMounter::me);
    AndroidMounter::me->WriteFile("progress", "{\"Data\": {}}");
    // Reads the key just written, so fileReadOut holds that text and not the empty default.
    // Otherwise the check for an empty string below would prove nothing.
    AndroidMounter::me->ReadFile("progress", "");
    AndroidMounter::cachedSettings = "0,1,65,144";
    SaveLoadManagerScript::waitingForLoad = true;
    FadeMasterVolume::_initialMasterVolume = 0.3f;
    FadeMasterVolume::restoreOwed = true;
    LoadingScreenText::shownScreens = 4;
    MenuControllerScript::alreadyChangedVol = true;
    MenuControllerScript::OnSettingsEnabled.Subscribe([] {});
    LoadingScreenText::OnLoadingScreenDisabled.Subscribe([] {});
  }
  test::TestEngine second;
  EXPECT_FALSE(AndroidMounter::me);
  EXPECT_EQ(AndroidMounter::fileReadOut, "");
  EXPECT_EQ(AndroidMounter::cachedProgress, "");
  EXPECT_EQ(AndroidMounter::cachedSettings, "");
  EXPECT_FALSE(SaveLoadManagerScript::waitingForLoad);
  EXPECT_EQ(FadeMasterVolume::_initialMasterVolume, 1);
  EXPECT_FALSE(FadeMasterVolume::restoreOwed);
  EXPECT_EQ(LoadingScreenText::shownScreens, 0);
  EXPECT_FALSE(MenuControllerScript::alreadyChangedVol);
  // Only two of these four events were given a subscriber above.
  for (const Event* e :
       {&MenuControllerScript::OnSettingsEnabled, &MenuControllerScript::OnSettingsDisabled,
        &LoadingScreenText::OnLoadingScreenEnabled, &LoadingScreenText::OnLoadingScreenDisabled})
    EXPECT_EQ(ObjectDiagnostics::SubscriberCount(*e), 0u);
}

}  // namespace
}  // namespace hadal
