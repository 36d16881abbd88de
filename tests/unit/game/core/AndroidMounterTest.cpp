// The storage mount: reading at boot, write-through caches, and what survives a restart.
#include <gtest/gtest.h>

#include "game/core/AndroidMounter.h"
#include "platform/Culture.h"
#include "platform/PreferenceStore.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

const char* kBoot =
    R"({"objects": [{"name": "Mount", "components": [{"type": "AndroidMounter"}]}]})";
const char* kMenu = R"({"objects": [{"name": "MenuThing"}]})";

class AndroidMounterTest : public ::testing::Test {
 protected:
  // The caches hold something the mount must read over (the engine started them empty).
  void Boot(test::TestEngine& t) {
    AndroidMounter::cachedProgress = "stale";
    AndroidMounter::cachedSettings = "stale";
    t.world().scenes().AddSceneText("Menu", kMenu);
    t.Open("BootTest", kBoot);
  }
};

TEST_F(AndroidMounterTest, FirstRunHasEmptyCachesAndOpensTheMenu) {
  test::TestEngine t;
  Boot(t);
  EXPECT_EQ(AndroidMounter::cachedProgress, "");
  EXPECT_EQ(AndroidMounter::cachedSettings, "");
  EXPECT_EQ(CurrentNumberCulture(), "en-US");
  t.Step();
  EXPECT_EQ(t.world().activeSceneName(), "Menu");
  ASSERT_TRUE(AndroidMounter::me);
  EXPECT_NE(t.world().FindActive("Mount"), nullptr) << "the mount survives the scene change";
}

TEST_F(AndroidMounterTest, WritesUpdateTheMatchingCacheAndFlushAtOnce) {
  test::TempDir dir;
  {
    test::TestEngine t(1.0f / 60, dir.path);
    Boot(t);
    AndroidMounter::me->WriteFile("progress", "  {saved}\n");
    EXPECT_EQ(AndroidMounter::cachedProgress, "  {saved}\n");  // no read back, nothing trimmed
    AndroidMounter::me->WriteFile("settings", "0,1,65,144");
    EXPECT_EQ(AndroidMounter::cachedSettings, "0,1,65,144");
    AndroidMounter::me->WriteFile("Progress", "other");  // names are case-sensitive
    EXPECT_EQ(AndroidMounter::cachedProgress, "  {saved}\n");
    AndroidMounter::me->WriteSaveDataData("scratch", "not flushed");
    // No Save here: the store is dropped as if the game were killed right after the writes.
  }
  test::TestEngine again(1.0f / 60, dir.path);
  Boot(again);
  EXPECT_EQ(AndroidMounter::cachedProgress, "  {saved}\n");
  EXPECT_EQ(AndroidMounter::cachedSettings, "0,1,65,144");
  EXPECT_EQ(again.engine().services().prefs->GetString("Progress"), "other");
  EXPECT_FALSE(again.engine().services().prefs->HasKey("scratch")) << "stored but never flushed";
}

TEST_F(AndroidMounterTest, ReadFileFallsBackToTheDefaultForMissingOrEmptyKeys) {
  test::TestEngine t;
  Boot(t);
  AndroidMounter& m = *AndroidMounter::me;
  m.ReadFile("missing", "fallback");
  EXPECT_EQ(AndroidMounter::fileReadOut, "fallback");
  m.WriteFile("blank", "");
  m.ReadFile("blank", "fallback");
  EXPECT_EQ(AndroidMounter::fileReadOut, "fallback");
  m.WriteFile("there", "value");
  m.ReadFile("there", "fallback");
  EXPECT_EQ(AndroidMounter::fileReadOut, "value");
}

}  // namespace
}  // namespace hadal
