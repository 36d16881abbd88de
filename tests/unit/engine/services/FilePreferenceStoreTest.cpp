// The preference store's file: read on start, replaced atomically on every save, and a damaged
// file moved aside (never overwritten, never a crash).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/services/FileLog.h"
#include "engine/services/FilePreferenceStore.h"
#include "platform/Value.h"
#include "platform/ui/TextElement.h"
#include "support/TestEngine.h"
#include "support/UnprivilegedUser.h"

namespace hadal {
namespace {
namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FolderListing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class PreferenceFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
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
  std::function<std::function<void()>(const std::string& dir, const std::string& path)> arrange;
  bool needsNonRoot = false;
};

void PrintTo(const SaveFailure& c, std::ostream* os) {
  *os << c.what;
}

std::vector<SaveFailure> SaveFailures() {
  return {
      {"the folder is taken away and a file put in its place",
       [](const std::string& dir, const std::string&) -> std::function<void()> {
         fs::rename(dir, dir + ".away");
         WriteFile(dir, "not a folder");
         return [dir] {
           fs::remove(dir);
           fs::rename(dir + ".away", dir);
         };
       }},
      {"the disk fills up while writing",
       [](const std::string&, const std::string&) -> std::function<void()> {
         // Files may grow to 16 bytes: the new content does not fit.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit old{};
         ::getrlimit(RLIMIT_FSIZE, &old);
         rlimit small = old;
         small.rlim_cur = 16;
         ::setrlimit(RLIMIT_FSIZE, &small);
         return [old] { ::setrlimit(RLIMIT_FSIZE, &old); };
       }},
      {"the folder is read-only",
       [](const std::string& dir, const std::string&) -> std::function<void()> {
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
  std::optional<test::UnprivilegedUser> user;
  if (c.needsNonRoot) user.emplace(dir.path);  // root may write anywhere
  FilePreferenceStore store(path, &log);
  store.SetString("volume", "0.25");
  store.Save();
  const std::string old = ReadFile(path);
  const auto listing = FolderListing(dir.path);

  store.SetString("volume", "1");
  store.SetString("progress", std::string(200, 'x'));
  auto undo = c.arrange(dir.path, path);
  bool threw = false;
  try {
    store.Save();
  } catch (const std::runtime_error& e) {
    threw = true;
    EXPECT_NE(std::string(e.what()).find(dir.path), std::string::npos) << e.what();
  }
  undo();
  EXPECT_TRUE(threw) << "the save reported no failure";
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(FolderListing(dir.path), listing);
  // Nothing is lost: the values are still there and the next save writes them.
  EXPECT_EQ(store.GetString("volume"), "1");
  store.Save();
  EXPECT_EQ(FilePreferenceStore(path, &log).GetString("volume"), "1");
}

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
    FilePreferenceStore store(path, &log);
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(fs::exists(aside)) << ::testing::PrintToString(FolderListing(dir.path));
    EXPECT_EQ(ReadFile(aside), content);
    const auto logged = log.TakeRecent();
    ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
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
  log.TakeRecent();
  WriteFile(path, GetParam().content);
  ExpectMovedAside(GetParam().content, path + ".corrupt-2");
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), "first damage");
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, DamagedFileTest,
    ::testing::Values(DamagedFile{"not JSON", "volume=0.5"}, DamagedFile{"empty", ""},
                      DamagedFile{"cut off", R"({"volume": "0.5", "pro)"},
                      DamagedFile{"garbage over several lines", "{\n\"volume\":\n\n"},
                      DamagedFile{"binary", std::string("\x00\xff\xfe{\x01", 5)},
                      DamagedFile{"an array", R"(["volume", "0.5"])"},
                      DamagedFile{"a string", R"("volume")"}, DamagedFile{"null", "null"},
                      DamagedFile{"50,000 nested arrays", std::string(50000, '[')},
                      DamagedFile{"deep nesting inside a value", R"({"volume": )" +
                                                                     std::string(5000, '[') + "1" +
                                                                     std::string(5000, ']') + "}"},
                      DamagedFile{"a key twice", R"({"volume": "0.5", "volume": "1"})"},
                      DamagedFile{"a number no double holds", R"({"volume": 1e400})"}));

// Each member stands alone: a bad one is dropped with one line, a copy of the file is kept
// aside, and the good ones load.
struct BadMember {
  const char* what;
  std::string content;
};

void PrintTo(const BadMember& c, std::ostream* os) {
  *os << c.what;
}

class BadMemberTest : public PreferenceFileTest, public ::testing::WithParamInterface<BadMember> {};

TEST_P(BadMemberTest, IsDroppedAloneAndTheFileKeptAside) {
  WriteFile(path, GetParam().content);
  FilePreferenceStore store(path, &log);
  EXPECT_EQ(store.GetString("progress"), R"({"nodes": [1, 2]})");
  EXPECT_FALSE(store.HasKey("settings"));
  const auto logged = log.TakeRecent();
  ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
  EXPECT_NE(logged[0].find("\"settings\""), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find(path + ".corrupt-1"), std::string::npos) << logged[0];
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), GetParam().content);
  EXPECT_EQ(ReadFile(path), GetParam().content);  // replaced only by the next save
  store.Save();
  FilePreferenceStore reread(path, &log);
  EXPECT_EQ(reread.GetString("progress"), R"({"nodes": [1, 2]})");
  EXPECT_TRUE(log.TakeRecent().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, BadMemberTest,
    ::testing::Values(
        BadMember{"a number", R"({"progress": "{\"nodes\": [1, 2]}", "settings": 5})"},
        BadMember{"an object", R"({"settings": {"v": "0.5"}, "progress": "{\"nodes\": [1, 2]}"})"},
        BadMember{"null", R"({"progress": "{\"nodes\": [1, 2]}", "settings": null})"},
        BadMember{"an array", R"({"progress": "{\"nodes\": [1, 2]}", "settings": [1]})"}));

// Only a regular file is read, and at most 16 MB of it: anything else is set aside in one line
// and the game starts, instead of reading a device forever or waiting on a pipe.
TEST_F(PreferenceFileTest, OnlyARegularFileOfSaneSizeIsRead) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", path); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a file over 16 MB",
       [&] { WriteFile(path, "{\"a\": \"" + std::string(17u << 20, 'x') + "\"}"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir.path)) fs::remove_all(e.path());
    c.make();
    FilePreferenceStore store(path, &log);
    EXPECT_FALSE(store.HasKey("a"));
    const auto logged = log.TakeRecent();
    ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
    EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".corrupt-1")));
    store.SetString("a", "1");
    store.Save();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  }
}

TEST_F(PreferenceFileTest, AHundredThousandKeysAllLoad) {
  std::string text = "{";
  for (int i = 0; i < 100000; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": \"" + std::to_string(i * 7) + "\"";
  WriteFile(path, text + "}");
  FilePreferenceStore store(path, &log);
  EXPECT_EQ(store.GetString("k0"), "0");
  EXPECT_EQ(store.GetString("k99999"), std::to_string(99999 * 7));
  EXPECT_TRUE(log.TakeRecent().empty());
}

// Two games saving into one folder at once: each save writes its own temporary file, so the
// file is always one complete save of one of them, and no temporary file is left over.
TEST_F(PreferenceFileTest, TwoStoresSavingAtOnceNeverLeaveAHalfFile) {
  std::atomic<bool> done{false};
  std::atomic<int> bad{0};
  // Both are open before either saves, as two games started one after the other are.
  FilePreferenceStore first(path, nullptr), second(path, nullptr);
  auto saver = [&](FilePreferenceStore& store, char fill) {
    for (int i = 0; i < 150; ++i) {
      store.SetString("progress", std::string(static_cast<std::size_t>(20000 + i * 37), fill));
      store.Save();
    }
  };
  std::thread reader([&] {
    while (!done) {
      const std::string text = ReadFile(path);
      if (text.empty()) continue;  // not there yet
      try {
        const Value v = ParseJson(text);
        const Value* p = v.find("progress");
        if (!p || !p->isString() || p->asString().size() < 20000) ++bad;
      } catch (const std::exception&) {
        ++bad;
      }
    }
  });
  std::thread a(saver, std::ref(first), 'a'), b(saver, std::ref(second), 'b');
  a.join();
  b.join();
  done = true;
  reader.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(FolderListing(dir.path), std::vector<std::string>{"prefs.json"});
}

// A store that may not save never writes: Save throws the reason, and a damaged file is left
// where it is (the instance that holds the folder sets it aside).
TEST_F(PreferenceFileTest, AStoreThatMayNotSaveWritesNothing) {
  WriteFile(path, R"({"progress": "p", "settings": 5})");
  FilePreferenceStore store(path, &log, "another copy of the game is using the folder");
  EXPECT_EQ(store.GetString("progress"), "p");
  store.SetString("progress", "q");
  try {
    store.Save();
    ADD_FAILURE() << "the save reported no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("another copy"), std::string::npos) << e.what();
  }
  EXPECT_EQ(FolderListing(dir.path), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(ReadFile(path), R"({"progress": "p", "settings": 5})");
}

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

// A file the game may not read, or one the player made read-only, is not damage: one line says
// so, the file stays where it is as it is, and no save goes over it (Save throws, so a
// checkpoint says the progress could not be saved). The same on screen from the first frame.
struct KeptOutFile {
  const char* what;
  fs::perms perms;
  const char* said;
  bool readable;  // whether the store still reads what the file holds
};

void PrintTo(const KeptOutFile& c, std::ostream* os) {
  *os << c.what;
}

class KeptOutFileTest : public PreferenceFileTest,
                        public ::testing::WithParamInterface<KeptOutFile> {};

TEST_P(KeptOutFileTest, IsLeftWhereItIsAndNeverSavedOver) {
  const KeptOutFile& c = GetParam();
  const std::string text = R"({"volume": "0.5"})";
  WriteFile(path, text);
  fs::permissions(path, c.perms);
  test::UnprivilegedUser user(dir.path);  // as root the bits would stop no read
  {
    FilePreferenceStore store(path, &log);
    EXPECT_EQ(store.GetString("volume"), c.readable ? "0.5" : "");
    const auto logged = log.TakeRecent();
    ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
    EXPECT_NE(logged[0].find(path + " " + c.said), std::string::npos) << logged[0];
    EXPECT_NE(store.whyNotSaving().find(c.said), std::string::npos) << store.whyNotSaving();
    store.SetString("volume", "1");
    try {
      store.Save();
      ADD_FAILURE() << "the save went over the file";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(FolderListing(dir.path), std::vector<std::string>{"prefs.json"});
  {
    test::TestEngine t(1.0f / 60, dir.path);
    t.Step();
    SceneObject* notice = t.world().FindIncludingInactive("SavingOffNotice");
    ASSERT_NE(notice, nullptr) << "nothing on screen says the game will not save";
    const auto* words = notice->GetComponentInChildrenIncludingInactive<TextElement>();
    ASSERT_NE(words, nullptr);
    EXPECT_NE(words->text.find(c.said), std::string::npos) << words->text;
  }
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, c.perms);
  fs::permissions(path, fs::perms::owner_read);
  EXPECT_EQ(ReadFile(path), text);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, KeptOutFileTest,
    ::testing::Values(KeptOutFile{"unreadable", fs::perms::none, "cannot be read", false},
                      KeptOutFile{"read-only", fs::perms::owner_read | fs::perms::group_read,
                                  "is read-only", true}));

// The file a save puts in place has the permission bits of the one it replaces, so a file kept
// private stays private and one shared with a group stays shared; a first file is private.
TEST_F(PreferenceFileTest, ASaveKeepsTheFilesPermissions) {
  {
    FilePreferenceStore first(path, &log);
    first.SetString("volume", "0.5");
    first.Save();
  }
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  for (const fs::perms perms :
       {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
            fs::perms::others_read,
        fs::perms::owner_read | fs::perms::owner_write}) {
    fs::permissions(path, perms);
    FilePreferenceStore store(path, &log);
    store.SetString("volume", "1");
    store.Save();
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, perms) << static_cast<int>(perms);
  }
  EXPECT_TRUE(log.TakeRecent().empty());
}

// A text the game cannot use is kept as a file of its own, byte for byte, beside the store;
// the same text again finds its copy, another gets the next name, and nothing in the store
// changes.
TEST_F(PreferenceFileTest, KeepsACopyOfATextBesideTheStore) {
  FilePreferenceStore store(path, &log);
  store.SetString("progress", "as stored");
  store.Save();
  const std::string damaged("{\"Data\": \x00\xff\n", 12);
  const std::string first = store.KeepCopy("progress", damaged);
  EXPECT_EQ(first, dir.path + "/progress.damaged-1");
  EXPECT_EQ(ReadFile(first), damaged);
  EXPECT_EQ(store.KeepCopy("progress", damaged), first);
  const std::string second = store.KeepCopy("progress", "other damage");
  EXPECT_EQ(second, dir.path + "/progress.damaged-2");
  EXPECT_EQ(ReadFile(second), "other damage");
  EXPECT_EQ(FilePreferenceStore(path, &log).GetString("progress"), "as stored");
  for (const char* name : {"", "../up", "a/b", ".hidden"})
    EXPECT_THROW(store.KeepCopy(name, "x"), std::runtime_error) << name;
  FilePreferenceStore other(path, &log, "another copy of the game is using the folder");
  EXPECT_THROW(other.KeepCopy("progress", "third"), std::runtime_error);
  EXPECT_FALSE(fs::exists(dir.path + "/progress.damaged-3"));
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
