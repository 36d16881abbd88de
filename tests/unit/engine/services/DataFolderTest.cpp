// The user data folder belongs to one running game: a second instance, a folder that is a file
// or cannot be written, or no folder at all means a run without saving, said once on screen
// and in the log, with nothing written anywhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/services/DataFolder.h"
#include "engine/services/FilePreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/TextElement.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// What the player sees: the notice at the foot of the screen, and its words.
std::string Notice(test::TestEngine& t) {
  SceneObject* o = t.world().FindIncludingInactive("SavingOffNotice");
  if (!o) return "";
  auto* text = o->GetComponentInChildrenIncludingInactive<TextElement>();
  return text ? text->text : "";
}

TEST(DataFolder, ASecondInstanceRunsWithoutSavingAndSaysSo) {
  test::TempDir dir;
  test::TestEngine first(1.0f / 60, dir.path);
  first.Step();
  first.engine().services().prefs->SetString("progress", "mine");
  first.engine().services().prefs->Save();
  EXPECT_EQ(first.engine().whyNotSaving(), "");
  EXPECT_EQ(Notice(first), "");

  test::TestEngine second(1.0f / 60, dir.path);
  second.Step();  // the notice comes with the first frame
  EXPECT_NE(second.engine().whyNotSaving().find("another copy of the game"), std::string::npos);
  EXPECT_NE(Notice(second).find("will not be saved"), std::string::npos) << Notice(second);
  const auto logged = second.Logged();
  ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
  EXPECT_NE(logged[0].find("will not be saved"), std::string::npos);
  // It reads what the first saved, and never writes over it.
  IPreferenceStore& prefs = *second.engine().services().prefs;
  EXPECT_EQ(prefs.GetString("progress"), "mine");
  prefs.SetString("progress", "theirs");
  EXPECT_THROW(prefs.Save(), std::runtime_error);
  EXPECT_EQ(FilePreferenceStore(dir.path + "/prefs.json", nullptr).GetString("progress"), "mine");
  // The notice stays through scene changes.
  second.Open("Empty", R"({"objects": []})");
  second.Step();
  EXPECT_NE(Notice(second).find("will not be saved"), std::string::npos);
}

TEST(DataFolder, TheLockIsFreeAgainWhenTheFirstGameEnds) {
  test::TempDir dir;
  { test::TestEngine first(1.0f / 60, dir.path); }
  test::TestEngine next(1.0f / 60, dir.path);
  EXPECT_EQ(next.engine().whyNotSaving(), "");
}

TEST(DataFolder, AFolderThatCannotBeSavedInMeansARunWithoutSaving) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string& base)> make;  // the folder to give
    const char* says;
    bool needsNonRoot = false;
  };
  const Case cases[] = {
      {"a file",
       [](const std::string& base) {
         std::ofstream(base + "/file") << "x";
         return base + "/file";
       },
       "is not a folder"},
      {"under a file",
       [](const std::string& base) {
         std::ofstream(base + "/file") << "x";
         return base + "/file/hadal";
       },
       "is not a folder"},
      {"read-only",
       [](const std::string& base) {
         fs::create_directory(base + "/ro");
         fs::permissions(base + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
         return base + "/ro";
       },
       "is read-only", true},
      {"none at all", [](const std::string&) { return std::string(); }, "no folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsNonRoot && ::geteuid() == 0) continue;
    test::TempDir base;
    const std::string dir = c.make(base.path);
    const auto before = Listing(base.path);
    if (dir.empty()) {
      // TestEngine gives every engine a folder; the engine itself is made with none here.
      EngineOptions o;
      o.assetDir = HADAL_TEST_ASSET_DIR;
      o.quietLog = true;
      Engine e(o);
      EXPECT_NE(e.whyNotSaving().find(c.says), std::string::npos) << e.whyNotSaving();
      EXPECT_THROW(e.services().prefs->Save(), std::runtime_error);
      continue;
    }
    std::unique_ptr<test::TestEngine> t;
    ASSERT_NO_THROW(t = std::make_unique<test::TestEngine>(1.0f / 60, dir));
    t->Step();
    EXPECT_NE(t->engine().whyNotSaving().find(c.says), std::string::npos)
        << t->engine().whyNotSaving();
    EXPECT_NE(Notice(*t).find(c.says), std::string::npos) << Notice(*t);
    EXPECT_EQ(t->Logged().size(), 1u);
    t->engine().services().prefs->SetString("a", "b");
    EXPECT_THROW(t->engine().services().prefs->Save(), std::runtime_error);
    EXPECT_EQ(Listing(base.path), before);
    std::error_code ec;
    fs::permissions(base.path + "/ro", fs::perms::owner_all, fs::perm_options::replace, ec);
  }
}

}  // namespace
}  // namespace hadal
