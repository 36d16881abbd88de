// The storage mount: reading at boot, write-through caches, and what survives a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/FilePreferenceStore.h"
#include "game/core/AndroidMounter.h"
#include "platform/Culture.h"
#include "platform/PreferenceStore.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Boots a scene holding only the storage mount and checks its caches, its writes and its reads.
// Opening the scene fills two static caches from the preference store, and the first frame moves
// on to the Menu scene while the mount stays alive. Writes go to the store and to the cache of the
// same name. A second engine on the same folder plays the part of a restart.
const char* kBoot =
    R"({"objects": [{"name": "Mount", "components": [{"type": "AndroidMounter"}]}]})";
const char* kMenu = R"({"objects": [{"name": "MenuThing"}]})";

class AndroidMounterTest : public ::testing::Test {
 protected:
  // The caches hold something the mount must read over (the engine started them empty).
  void Boot(test::TestEngine& t) {
    AndroidMounter::cachedProgress = "stale";
    AndroidMounter::cachedSettings = "stale";
    AndroidMounter::progressNotice = "stale";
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
    AndroidMounter::me->WriteFile("progress", "  {\"Data\": {}}\n");
    // No read back, nothing trimmed.
    EXPECT_EQ(AndroidMounter::cachedProgress, "  {\"Data\": {}}\n");
    AndroidMounter::me->WriteFile("settings", "0,1,65,144");
    EXPECT_EQ(AndroidMounter::cachedSettings, "0,1,65,144");
    AndroidMounter::me->WriteFile("Progress", "other");  // names are case-sensitive
    EXPECT_EQ(AndroidMounter::cachedProgress, "  {\"Data\": {}}\n");
    AndroidMounter::me->WriteSaveDataData("scratch", "not flushed");
    // No Save here: the store is dropped as if the game were killed right after the writes.
  }
  test::TestEngine again(1.0f / 60, dir.path);
  Boot(again);
  EXPECT_EQ(AndroidMounter::cachedProgress, "  {\"Data\": {}}\n");
  EXPECT_EQ(AndroidMounter::cachedSettings, "0,1,65,144");
  EXPECT_EQ(again.engine().services().prefs->GetString("Progress"), "other");
  EXPECT_FALSE(again.engine().services().prefs->HasKey("scratch")) << "stored but never flushed";
}

TEST_F(AndroidMounterTest, ReadFileFallsBackToTheDefaultForMissingOrEmptyKeys) {
  test::TestEngine t;
  Boot(t);
  AndroidMounter& m = *AndroidMounter::me;
  // The answer is left in the static fileReadOut, which the next ReadFile overwrites, so it is
  // checked after each call.
  m.ReadFile("missing", "fallback");
  EXPECT_EQ(AndroidMounter::fileReadOut, "fallback");
  // An empty value is stored, but reading treats it like a missing key.
  m.WriteFile("blank", "");
  m.ReadFile("blank", "fallback");
  EXPECT_EQ(AndroidMounter::fileReadOut, "fallback");
  m.WriteFile("there", "value");
  m.ReadFile("there", "fallback");
  EXPECT_EQ(AndroidMounter::fileReadOut, "value");
}

// A progress text as a checkpoint writes it, for the damaged ones to be made from.
const std::string kGoodProgress = R"({
  "Data": {
    "Depth_Meter": {"$type": "DepthMeterScript.DepthData", "CurrentLerp": 0.5},
    "Fake_Sub": {"$type": "SubController.SubData", "MyPosX": 60, "MyPosY": -40, "MyPosZ": 80,
                 "MyRotY": 30}
  }
})";

struct DamagedProgress {
  const char* name;
  std::string text;
};

class DamagedProgressTest : public AndroidMounterTest,
                            public ::testing::WithParamInterface<DamagedProgress> {
 protected:
  test::TempDir dir;
  void Store(const std::string& progress) {
    FilePreferenceStore store(dir.path + "/prefs.json", nullptr);
    store.SetString("progress", progress);
    store.SetString("settings", "0,1,65,144");
    store.Save();
  }
};

// Every way the text can fail the reading a continue does has one cause here: the text is
// kept as a copy before anything can write over it, the menu is told where, and Continue is
// greyed instead of starting the dive from the beginning.
TEST_P(DamagedProgressTest, IsKeptAsACopyAndThePlayerIsTold) {
  const std::string& text = GetParam().text;
  Store(text);
  const std::string copy = dir.path + "/progress.damaged-1";
  {
    test::TestEngine t(1.0f / 60, dir.path);
    Boot(t);
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(test::FileBytes(copy), text);
    EXPECT_EQ(AndroidMounter::cachedProgress, "")
        << "Continue is offered for a dive it cannot load";
    EXPECT_EQ(AndroidMounter::cachedSettings, "0,1,65,144") << "the settings read as ever";
    EXPECT_NE(AndroidMounter::progressNotice.find("could not be read"), std::string::npos)
        << AndroidMounter::progressNotice;
    EXPECT_NE(AndroidMounter::progressNotice.find(copy), std::string::npos)
        << AndroidMounter::progressNotice;
    const auto logged = t.Logged();
    ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
    EXPECT_NE(logged[0].find(copy), std::string::npos) << logged[0];
    // The stored text waits for the next checkpoint; the copy outlives it.
    EXPECT_EQ(t.engine().services().prefs->GetString("progress"), text);
    AndroidMounter::me->WriteFile("progress", kGoodProgress);
    EXPECT_EQ(test::FileBytes(copy), text);
  }
  // Started again before a new save: the same damage is told again, with the one copy.
  Store(text);
  test::TestEngine again(1.0f / 60, dir.path);
  Boot(again);
  EXPECT_NE(AndroidMounter::progressNotice.find(copy), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/progress.damaged-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, DamagedProgressTest,
    ::testing::Values(
        DamagedProgress{"CutShort", kGoodProgress.substr(0, kGoodProgress.size() / 2)},
        DamagedProgress{"NotJson", "progress=3"},
        DamagedProgress{"DeepNesting", R"({"Data": {"x": )" + std::string(5000, '[') + "1" +
                                           std::string(5000, ']') + "}}"},
        DamagedProgress{"WrongFieldType",
                        R"({"Data": {"Depth_Meter": {"$type": "DepthMeterScript.DepthData",
                            "CurrentLerp": "deep"}}})"},
        DamagedProgress{"RecordWithoutType", R"({"Data": {"Depth_Meter": {"CurrentLerp": 0.5}}})"},
        DamagedProgress{
            "RecordOfUnknownType",
            R"({"Data": {"Depth_Meter": {"$type": "NoSuchData", "CurrentLerp": 0.5}}})"},
        DamagedProgress{"DataNotAnObject", R"({"Data": [1, 2]})"},
        DamagedProgress{"NumberNoFloatHolds",
                        R"({"Data": {"Depth_Meter": {"$type": "DepthMeterScript.DepthData",
                            "CurrentLerp": 1e400}}})"},
        DamagedProgress{"TextAfterTheContainer", R"({"Data": {}} and more)"},
        DamagedProgress{"ControlCharacters", std::string("\x00\x01{\"Data\"\x7f", 10)}),
    [](const auto& info) { return info.param.name; });

TEST_F(AndroidMounterTest, AProgressTextThatReadsCleanlyIsCachedAsStoredAndNothingIsSaid) {
  test::TempDir dir;
  {
    FilePreferenceStore store(dir.path + "/prefs.json", nullptr);
    store.SetString("progress", kGoodProgress);
    store.Save();
  }
  test::TestEngine t(1.0f / 60, dir.path);
  Boot(t);
  EXPECT_EQ(AndroidMounter::cachedProgress, kGoodProgress);
  EXPECT_EQ(AndroidMounter::progressNotice, "");
  EXPECT_TRUE(t.Logged().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/progress.damaged-1"));
}

// A store that cannot keep the copy (a second copy of the game holds the folder): the player
// is told that too, and the stored text is left as it is.
TEST_F(AndroidMounterTest, ADamagedSaveThatCannotBeCopiedIsToldAsSuch) {
  test::TempDir dir;
  {
    FilePreferenceStore store(dir.path + "/prefs.json", nullptr);
    store.SetString("progress", "{cut");
    store.Save();
  }
  test::TestEngine holder(1.0f / 60, dir.path);  // holds the folder: the next one may not save
  AndroidMounter::progressNotice.clear();
  test::TestEngine t(1.0f / 60, dir.path);
  Boot(t);
  EXPECT_NE(AndroidMounter::progressNotice.find("no copy of it could be kept"), std::string::npos)
      << AndroidMounter::progressNotice;
  EXPECT_EQ(AndroidMounter::cachedProgress, "");
  EXPECT_EQ(FilePreferenceStore(dir.path + "/prefs.json", nullptr).GetString("progress"), "{cut");
}

}  // namespace
}  // namespace hadal
