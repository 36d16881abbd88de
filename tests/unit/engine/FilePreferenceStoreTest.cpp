// The preference store's file: read on start, replaced atomically on every save, and a damaged
// file moved aside (never overwritten, never a crash).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/services/FileLog.h"
#include "engine/services/FilePreferenceStore.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {
namespace fs = std::filesystem;

// Runs FilePreferenceStore against real files and checks both what the store answers and what it
// leaves on disk. PreferenceFileTest gives each test a fresh folder, a path in it and a log, and
// two parameterized fixtures add a table of save failures and a table of damaged contents. The
// usual path is to prepare the folder, construct a store (which reads the file then), change
// values, Save, and read back through a second store so that memory cannot hide a bad file.
// Reading a log with TakeRecent also empties it, so the line counts cover what came since the last
// call.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The stream is a temporary, closed at the end of the statement, so a store constructed next sees
// the whole content. Existing content is replaced, and zero bytes inside the text are written too.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no fixed order; sorting lets two listings be compared with ==.
std::vector<std::string> FolderListing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class PreferenceFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialized in declaration
  // order. The file itself does not exist until a test or a Save makes it.
  std::string path = dir.path + "/prefs.json";
  FileLog log;  // no file, nothing on stderr but errors
  PreferenceFileTest() : log("", true) {}
};

TEST_F(PreferenceFileTest, NoFileMeansAnEmptyStore) {
  FilePreferenceStore store(path, &log);
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetString("volume"), "");
  EXPECT_FALSE(fs::exists(path));  // reading creates nothing
  EXPECT_TRUE(log.TakeRecent().empty());
}

TEST_F(PreferenceFileTest, WhatIsSavedIsThereNextTime) {
  // Values that break if escaping is wrong in either direction. The empty one is why HasKey is
  // checked as well: GetString also answers "" for a missing key. The progress value is JSON
  // itself and has to come back as the same text, not as a parsed object.
  const std::map<std::string, std::string> values = {
      {"volume", "0.75"},
      {"empty", ""},
      {"quotes", "say \"hi\"\\ and more"},
      {"lines", "one\ntwo\r\n\tthree"},
      {"unicode", "Tiefe 300 m \xc3\xa4\xe2\x80\x94\xf0\x9f\x90\x99"},
      {"progress", R"({"$type": "Progress", "nodes": [1, 2]})"},
      {"key with spaces", "x"}};
  {
    FilePreferenceStore store(path, &log);
    for (const auto& [k, v] : values) store.SetString(k, v);
    store.SetString("volume", "0.5");  // replaced before the save
    store.SetString("volume", "0.75");
    store.Save();
  }
  FilePreferenceStore reread(path, &log);
  for (const auto& [k, v] : values) {
    EXPECT_TRUE(reread.HasKey(k)) << k;
    EXPECT_EQ(reread.GetString(k), v) << k;
  }
  EXPECT_FALSE(reread.HasKey("missing"));
  EXPECT_TRUE(log.TakeRecent().empty());
}

TEST_F(PreferenceFileTest, SavingMakesAMissingFolder) {
  FilePreferenceStore store(dir.path + "/new/deeper/prefs.json", &log);
  store.SetString("a", "b");
  store.Save();
  EXPECT_EQ(FilePreferenceStore(dir.path + "/new/deeper/prefs.json", &log).GetString("a"), "b");
}

TEST_F(PreferenceFileTest, ASaveReplacesTheFileAndLeavesNoTemporaryFile) {
  FilePreferenceStore store(path, &log);
  store.SetString("a", "1");
  store.Save();
  // The inode number identifies the file behind the name. The old file still exists while its
  // replacement is being written, so the two cannot share a number.
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  store.SetString("a", "2");
  store.Save();
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // A new file took the old one's name (written in place, a crash could leave half of each).
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_EQ(FolderListing(dir.path), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(FilePreferenceStore(path, &log).GetString("a"), "2");
}

// Ways a save can fail; each sets the failure up and returns how to take it away again.
struct SaveFailure {
  const char* what;
  // Called with the folder and the file's path. The returned undo outlives the call, so the cases
  // capture what they need by value.
  std::function<std::function<void()>(const std::string& dir, const std::string& path)> arrange;
  // Set where the failure comes from permission bits, which root is not held to.
  bool needsNonRoot = false;
};

void PrintTo(const SaveFailure& c, std::ostream* os) {
  *os << c.what;
}

std::vector<SaveFailure> SaveFailures() {
  return {
      {"the temporary file's name is taken by a folder",
       [](const std::string&, const std::string& path) -> std::function<void()> {
         // A folder cannot be opened as a file for writing. The case depends on the store using
         // this very name for its temporary file.
         fs::create_directory(path + ".tmp");
         return [path] { fs::remove(path + ".tmp"); };
       }},
      {"the disk fills up while writing",
       [](const std::string&, const std::string&) -> std::function<void()> {
         // Files may grow to 16 bytes: the new content does not fit.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit old{};
         ::getrlimit(RLIMIT_FSIZE, &old);
         rlimit small = old;
         // Lowers just the soft limit, which an ordinary process may raise again up to the hard
         // one. With SIGXFSZ ignored, a write past the limit returns an error instead of ending
         // the process. The limit holds for the whole process, so it must be undone before other
         // files are written.
         small.rlim_cur = 16;
         ::setrlimit(RLIMIT_FSIZE, &small);
         return [old] { ::setrlimit(RLIMIT_FSIZE, &old); };
       }},
      {"the folder is read-only",
       [](const std::string& dir, const std::string&) -> std::function<void()> {
         // Existing files can still be listed and read, but no entry can be created or renamed.
         // The undo gives write permission back, which the later save and the removal of the
         // folder need.
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         return [dir] { fs::permissions(dir, fs::perms::owner_all); };
       },
       true},
  };
}

class SaveFailureTest : public PreferenceFileTest,
                        public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveFailureTest, KeepsTheOldFileIntact) {
  const SaveFailure& c = GetParam();
  if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  FilePreferenceStore store(path, &log);
  store.SetString("volume", "0.25");
  store.Save();
  const std::string old = ReadFile(path);
  const auto listing = FolderListing(dir.path);

  store.SetString("volume", "1");
  // Makes the new content outgrow the 16 byte limit: {"volume":"1"} alone is 14 bytes and would
  // fit.
  store.SetString("progress", std::string(200, 'x'));
  auto undo = c.arrange(dir.path, path);
  bool threw = false;
  try {
    store.Save();
  } catch (const std::runtime_error& e) {
    threw = true;
    // The message has to say where the save failed, so the folder's path must appear in it.
    EXPECT_NE(std::string(e.what()).find(dir.path), std::string::npos) << e.what();
  }
  // Comes before the checks, since the listing and the second save need the folder in its normal
  // state.
  undo();
  EXPECT_TRUE(threw) << "the save reported no failure";
  EXPECT_EQ(ReadFile(path), old);
  std::vector<std::string> now = FolderListing(dir.path);
  std::erase(now, "prefs.json.tmp");  // the folder the first case put there
  EXPECT_EQ(now, listing);
  // Nothing is lost: the values are still there and the next save writes them.
  EXPECT_EQ(store.GetString("volume"), "1");
  // Same store object, no value set again: a failed save must leave it able to retry.
  store.Save();
  EXPECT_EQ(FilePreferenceStore(path, &log).GetString("volume"), "1");
}

// The table is built when the tests are registered. That makes only the closures; a failure is set
// up when its test calls arrange.
INSTANTIATE_TEST_SUITE_P(Preferences, SaveFailureTest, ::testing::ValuesIn(SaveFailures()));

// ---- Damaged files
// ----------------------------------------------------------------------------------

struct DamagedFile {
  const char* what;
  std::string content;
};

void PrintTo(const DamagedFile& c, std::ostream* os) {
  *os << c.what;
}

class DamagedFileTest : public PreferenceFileTest,
                        public ::testing::WithParamInterface<DamagedFile> {
 protected:
  // The store starts empty and the file is kept, unchanged, under `aside`; one line says so.
  void ExpectMovedAside(const std::string& content, const std::string& aside) {
    // Constructing the store is what moves the file, so the checks follow directly, before any
    // Save creates a new one at path.
    FilePreferenceStore store(path, &log);
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(fs::exists(aside)) << ::testing::PrintToString(FolderListing(dir.path));
    EXPECT_EQ(ReadFile(aside), content);
    const auto logged = log.TakeRecent();
    // An ASSERT, because the lines below index logged[0].
    ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
    // Damaged content may span lines, and a message quoting it must still be one log line.
    EXPECT_EQ(logged[0].find('\n'), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(aside), std::string::npos) << logged[0];
    // The store works from there on, and the damaged file stays where it was put.
    store.SetString("volume", "0.5");
    store.Save();
    EXPECT_EQ(FilePreferenceStore(path, &log).GetString("volume"), "0.5");
    EXPECT_EQ(ReadFile(aside), content);
  }
};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  WriteFile(path, GetParam().content);
  ExpectMovedAside(GetParam().content, path + ".corrupt-1");
}

TEST_P(DamagedFileTest, ASecondDamagedFileGetsAnotherName) {
  WriteFile(path, "first damage");
  { FilePreferenceStore first(path, &log); }
  // Drops the line about the first file; ExpectMovedAside expects exactly one.
  log.TakeRecent();
  WriteFile(path, GetParam().content);
  ExpectMovedAside(GetParam().content, path + ".corrupt-2");
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), "first damage");
}

// Some rows do not parse; others are valid JSON of the wrong shape, as the store accepts one
// object whose values are strings. An empty file counts as damaged, unlike a missing one. The
// binary row passes its length because a zero byte would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(
    Preferences, DamagedFileTest,
    ::testing::Values(DamagedFile{"not JSON", "volume=0.5"}, DamagedFile{"empty", ""},
                      DamagedFile{"cut off", R"({"volume": "0.5", "pro)"},
                      DamagedFile{"garbage over several lines", "{\n\"volume\":\n\n"},
                      DamagedFile{"binary", std::string("\x00\xff\xfe{\x01", 5)},
                      DamagedFile{"an array", R"(["volume", "0.5"])"},
                      DamagedFile{"a string", R"("volume")"}, DamagedFile{"null", "null"},
                      DamagedFile{"a number where a string belongs", R"({"volume": 0.5})"},
                      DamagedFile{"an object where a string belongs",
                                  R"({"volume": {"v": "0.5"}})"},
                      DamagedFile{"a null value", R"({"volume": null})"}));

// A folder cannot be read as a file, but it can be renamed like one, which frees the name for the
// next save.
TEST_F(PreferenceFileTest, AFolderInThePlaceOfTheFileIsMovedAside) {
  fs::create_directory(path);
  FilePreferenceStore store(path, &log);
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_TRUE(fs::is_directory(path + ".corrupt-1"));
  EXPECT_EQ(log.TakeRecent().size(), 1u);
  store.SetString("volume", "1");
  store.Save();
  EXPECT_EQ(FilePreferenceStore(path, &log).GetString("volume"), "1");
}

TEST_F(PreferenceFileTest, AnUnreadableFileIsMovedAsideNotOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteFile(path, R"({"volume": "0.5"})");
  // Reading now fails, yet the move works: renaming needs write permission on the folder, not on
  // the file.
  fs::permissions(path, fs::perms::none);
  {
    FilePreferenceStore store(path, &log);
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(log.TakeRecent().size(), 1u);
    store.SetString("volume", "1");
    store.Save();
  }
  // The moved file kept its empty permissions, so the test must grant reading before it can
  // compare the content.
  fs::permissions(path + ".corrupt-1", fs::perms::owner_read);
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), R"({"volume": "0.5"})");
}

TEST_F(PreferenceFileTest, AGoodFileIsNeitherMovedNorLogged) {
  WriteFile(path, R"({"volume": "0.5", "name": "diver"})");
  FilePreferenceStore store(path, &log);
  EXPECT_EQ(store.GetString("volume"), "0.5");
  EXPECT_EQ(FolderListing(dir.path), std::vector<std::string>{"prefs.json"});
  EXPECT_TRUE(log.TakeRecent().empty());
}

}  // namespace
}  // namespace hadal
