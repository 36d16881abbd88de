// The bindings file: what a broken file says, which file wins, and the shipped defaults.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/input/Bindings.h"
#include "platform/Log.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Feeds JSON text to Bindings::Parse and whole files to Bindings::Load. Parse throws a
// BindingsError that says where the fault is; Load catches such faults, logs one line and goes on
// to the next file, first the user's, then the shipped one, then no bindings at all. The log here
// just collects lines, because their number is part of what is checked. The later tests start a
// TestEngine to see the same rules from the game's side, down to a key press reaching the player.
struct RecordingLog : ILog {
  std::vector<std::string> lines;
  void Write(LogLevel, std::string_view m) override { lines.emplace_back(m); }
  std::vector<std::string> TakeRecent() { return std::exchange(lines, {}); }
};

// The folders are made first because an ofstream does not create them and would fail without a
// word, leaving a test to run with no file.
void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// A small valid file that stands in for the shipped one. Its action "Use" is how the load tests
// recognise it; the user copy that wins defines "Mine" instead.
const char* kTiny = R"({"actions": {"Use": "button", "MoveX": "axis"},
  "categories": [{"id": 0, "bindings": [{"action": "Use", "key": "E"}]}]})";

struct BrokenCase {
  const char* name;
  // A std::string where the other fields are plain pointers, because the nesting case builds its
  // text at run time.
  std::string text;
  const char* says;  // a piece of the message
};

class BrokenBindingsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenBindingsTest, SaysWhereAndWhat) {
  try {
    // Only a BindingsError counts as a pass. Text that parses reaches FAIL, and an exception of
    // another type leaves the test and is reported by gtest as a failure.
    Bindings::Parse(GetParam().text);
    FAIL() << "parsed";
  } catch (const BindingsError& e) {
    // Looks for a piece of the message, so the wording around it may change while the place and
    // the cause must stay.
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

// Wraps one binding in a valid file, so the fault is in that binding alone and its place reads
// categories[0].bindings[0]. The argument must be a string literal, since the compiler joins the
// three neighbouring literals into one.
#define CATS(b) R"({"actions": {"Use": "button"}, "categories": [{"id": 0, "bindings": [)" b "]}]}"

// The number cases fail at different limits. 1e400 is beyond a double, whose largest value is
// about 1.8e308, and is quoted as it was written. 1e300 fits a double but not a float, which ends
// near 3.4e38, so the message prints the double as 1e+300. 99999999999 is above 2147483647, the
// largest 32-bit int. The 50000 open brackets would run a recursive parser out of stack if it had
// no depth limit.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenBindingsTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"actions\": {", "line 1"},
        BrokenCase{"NumberNoDoubleHolds",
                   R"({"actions": {}, "categories": [], "stickDeadZone": 1e400})",
                   "\"stickDeadZone\": the number 1e400 is out of range"},
        BrokenCase{"ScaleBeyondAFloat", CATS(R"({"action": "Use", "key": "E", "scale": 1e300})"),
                   "bindings[0].scale: the number 1e+300 is out of range"},
        BrokenCase{"CategoryIdBeyondAnInt",
                   R"({"actions": {}, "categories": [{"id": 99999999999, "bindings": []}]})",
                   "categories[0].id"},
        BrokenCase{"DeepNesting", "{\"actions\": " + std::string(50000, '['), "nested deeper than"},
        BrokenCase{"KeyTwice", R"({"actions": {"Use": "button"}, "actions": {}, "categories": []})",
                   "the key \"actions\" appears twice"},
        BrokenCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        BrokenCase{"NoActions", R"({"categories": []})", "\"actions\" is missing"},
        BrokenCase{"BadKind", R"({"actions": {"Use": "trigger"}, "categories": []})",
                   "actions.Use"},
        BrokenCase{"UnknownTopMember", R"({"actions": {}, "categories": [], "deadzone": 1})",
                   "unknown member \"deadzone\""},
        BrokenCase{"UnknownAction", CATS(R"({"action": "Usee", "key": "E"})"), "\"Usee\""},
        BrokenCase{"UnknownKey", CATS(R"({"action": "Use", "key": "Lefft Shift"})"),
                   "categories[0].bindings[0]: unknown key \"Lefft Shift\""},
        BrokenCase{"UnknownPadButton", CATS(R"({"action": "Use", "controllerButton": "z"})"),
                   "unknown controller button"},
        BrokenCase{"UnknownPadAxis", CATS(R"({"action": "Use", "controllerAxis": "leftz"})"),
                   "unknown controller axis"},
        BrokenCase{"UnknownMouseButton", CATS(R"({"action": "Use", "mouseButton": "side"})"),
                   "unknown mouse button"},
        BrokenCase{"TwoSources", CATS(R"({"action": "Use", "key": "E", "mouseButton": "left"})"),
                   "exactly one of"},
        BrokenCase{"NoSource", CATS(R"({"action": "Use"})"), "exactly one of"},
        BrokenCase{"TypoInBinding", CATS(R"({"action": "Use", "key": "E", "scal": 2})"),
                   "unknown member \"scal\""},
        BrokenCase{"ScaleNotNumber", CATS(R"({"action": "Use", "key": "E", "scale": "2"})"),
                   "bindings[0].scale"},
        BrokenCase{"TouchAxis", CATS(R"({"action": "Use", "touch": "Pad", "axis": "z"})"),
                   "touch axis"},
        BrokenCase{"AxisOnKey", CATS(R"({"action": "Use", "key": "E", "axis": "x"})"),
                   "belongs to touch"},
        BrokenCase{"TwiceTheSameCategory",
                   R"({"actions": {}, "categories": [{"id": 0, "bindings": []},
                      {"id": 0, "bindings": []}]})",
                   "listed twice"},
        BrokenCase{"DeadZoneOutOfRange",
                   R"({"actions": {}, "categories": [], "stickDeadZone": 1.5})", "dead zones"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bindings, ReadsKeysPadsTouchAndCategories) {
  const Bindings b = Bindings::Parse(R"({"actions": {"Use": "button", "X": "axis"},
    "stickDeadZone": 0.3, "autoAssignControllers": false,
    "categories": [{"id": 4, "name": "Odd", "enabledAtStart": false, "bindings": [
      {"action": "X", "key": "left shift", "scale": -2},
      {"action": "X", "controllerAxis": "righty"},
      {"action": "Use", "controllerButton": "north"},
      {"action": "X", "touch": "Stick", "axis": "y"}]}]})");
  // An ASSERT, because the checks below index the list and a shorter one would be read past its
  // end.
  ASSERT_EQ(b.bindings.size(), 4u);
  EXPECT_FLOAT_EQ(b.stickDeadZone, 0.3f);
  EXPECT_FALSE(b.autoAssignControllers);
  ASSERT_EQ(b.categories.size(), 1u);
  EXPECT_EQ(b.categories[0].id, 4);
  EXPECT_FALSE(b.categories[0].enabledAtStart);
  EXPECT_EQ(b.bindings[0].code, SDL_SCANCODE_LSHIFT);  // key names ignore case
  // A scale may be negative and larger than 1; it is kept as written and not clamped.
  EXPECT_FLOAT_EQ(b.bindings[0].scale, -2);
  EXPECT_EQ(b.bindings[1].code, SDL_CONTROLLER_AXIS_RIGHTY);
  EXPECT_EQ(b.bindings[2].code, SDL_CONTROLLER_BUTTON_Y);  // north is the top face button
  EXPECT_EQ(b.bindings[3].control, "Stick");
  // The touch axis is stored as a number, and "y" becomes 1.
  EXPECT_EQ(b.bindings[3].touchAxis, 1);
  // byAction lists the bindings of each action. X has three here, from the shift key, the pad axis
  // and the touch stick; the fourth binding belongs to Use.
  EXPECT_EQ(b.byAction[static_cast<std::size_t>(b.FindAction("X"))].size(), 3u);
}

// Which file wins, and what a broken one costs: one log line naming the file, never a crash.
struct LoadCase {
  const char* name;
  const char* user;     // nullptr: no user copy
  const char* shipped;  // nullptr: no shipped file
  // When both flags are false, neither file could be used and the result must be empty.
  bool usesUser;
  bool usesShipped;
  std::size_t logLines;
};

class LoadBindingsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadBindingsTest, FallsBackOneFileAtATime) {
  const LoadCase& c = GetParam();
  test::TempDir dir;
  const std::string user = dir.path + "/user/bindings.json";
  const std::string shipped = dir.path + "/assets/input/bindings.json";
  // A nullptr writes nothing, so the file is missing, which is a different case from one that is
  // there and broken.
  if (c.user) WriteFile(user, c.user);
  if (c.shipped) WriteFile(shipped, c.shipped);
  RecordingLog log;
  std::string source;
  const Bindings b = Bindings::Load(&log, shipped, user, &source);
  EXPECT_EQ(log.lines.size(), c.logLines);
  if (c.usesUser) {
    EXPECT_EQ(source, user);
    // FindAction gives -1 for a name the set does not have. "Mine" stands only in the user copy,
    // so finding it shows whose contents were loaded, apart from the path reported.
    EXPECT_NE(b.FindAction("Mine"), -1);
  } else if (c.usesShipped) {
    EXPECT_EQ(source, shipped);
    EXPECT_NE(b.FindAction("Use"), -1);
  } else {
    // With no usable file Load still returns, with an empty set and an empty source, and does not
    // throw.
    EXPECT_EQ(source, "");
    EXPECT_TRUE(b.actions.empty());
  }
  // Each line must name the file it is about: the user copy if there was one and it was refused,
  // otherwise the shipped file. In BrokenUserCopy that is the user path, in MissingShipped the
  // shipped one.
  for (const auto& line : log.lines)
    EXPECT_TRUE(line.find(c.user && !c.usesUser ? user : shipped) != std::string::npos) << line;
}

// Valid although it binds nothing: an empty category list is accepted, so this copy wins over the
// shipped file as a whole and the two are not merged.
const char* kMine = R"({"actions": {"Mine": "button"}, "categories": []})";

// A missing user copy is normal and costs no line, while a missing shipped file costs one. The
// misspelt kind "butto" shows that a fault in one entry refuses the whole file, not just that
// action.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadBindingsTest,
    ::testing::Values(LoadCase{"ShippedOnly", nullptr, kTiny, false, true, 0},
                      LoadCase{"UserCopyWins", kMine, kTiny, true, false, 0},
                      LoadCase{"BrokenUserCopy", "{\"actions\": ", kTiny, false, true, 1},
                      LoadCase{"UserCopyWithTypo", R"({"actions": {"Use": "butto"}})", kTiny, false,
                               true, 1},
                      LoadCase{"UserNumberNoDoubleHolds",
                               R"({"actions": {}, "categories": [], "stickDeadZone": 1e400})",
                               kTiny, false, true, 1},
                      LoadCase{"ShippedNumberNoDoubleHolds", nullptr,
                               R"({"actions": {}, "categories": [], "triggerDeadZone": -1e400})",
                               false, false, 1},
                      LoadCase{"BrokenShipped", nullptr, "{", false, false, 1},
                      LoadCase{"MissingShipped", nullptr, nullptr, false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bindings, ABrokenCopyInTheUserFolderCostsOneLineAndTheGameKeepsItsKeys) {
  test::TempDir prefs;
  // Cut off in the middle of the categories. It has to be on the disk before the engine is built,
  // since the bindings are loaded then.
  WriteFile(prefs.path + "/bindings.json", R"({"actions": {"Use": "button"}, "categories": [)");
  test::TestEngine t(1.0f / 60, prefs.path);
  std::size_t lines = 0;
  // The engine may log other things at start, so only lines that mention bindings are counted;
  // each match adds 1.
  for (const auto& line : t.Logged()) lines += line.find("bindings") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(t.input().bindingsSource(), std::string(HADAL_TEST_ASSET_DIR) + "/input/bindings.json");
  t.Open("Empty", R"({"objects": []})");
  t.input().SetKey("E", true);
  t.Step();
  // E is on Use in the shipped file, so the press arriving here shows that the fallback bindings
  // really work and were not just reported as the source.
  EXPECT_TRUE(t.input().GetPlayer(0).GetButtonDown("Use"));
}

// Only a regular file of sane size is read: a user copy that is a link to an endless device or
// a pipe costs one line and the shipped bindings are used.
TEST(Bindings, AUserCopyThatIsNoRegularFileIsRefusedInOneLine) {
  for (const char* kind : {"device", "pipe"}) {
    SCOPED_TRACE(kind);
    test::TempDir dir;
    const std::string user = dir.path + "/bindings.json";
    const std::string shipped = dir.path + "/shipped.json";
    WriteFile(shipped, kTiny);
    // The file type has to be checked before anything is read. /dev/zero never comes to an end,
    // and opening a pipe to read waits until someone opens it to write, so a loader without the
    // check would hang here and not fail.
    if (std::string(kind) == "device")
      std::filesystem::create_symlink("/dev/zero", user);
    else
      ASSERT_EQ(::mkfifo(user.c_str(), 0600), 0);
    RecordingLog log;
    std::string source;
    // The returned set is dropped on purpose; the source and the log already tell which file was
    // taken.
    Bindings::Load(&log, shipped, user, &source);
    EXPECT_EQ(source, shipped);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(user + ": is not a regular file"), std::string::npos)
        << log.lines[0];
  }
}

TEST(Bindings, ShippedFileBindsEveryActionTheGameReads) {
  RecordingLog log;
  std::string source;
  const Bindings b =
      Bindings::Load(&log, std::string(HADAL_TEST_ASSET_DIR) + "/input/bindings.json", "", &source);
  // The message after << is only built when the check fails, and then the list has a first line to
  // show.
  ASSERT_TRUE(log.lines.empty()) << log.lines.front();
  // This list is kept by hand. An action the game starts to read must be added here, or nothing in
  // this test notices that it is unbound.
  for (const char* a :
       {"Use", "Esc", "Confirm", "Cancel", "Map", "Briefing", "Run", "MovementX", "MovementY",
        "LookX", "LookY", "MapX", "MapY", "UIHorizontal", "UIVertical", "UISubmit", "UICancel"}) {
    const int i = b.FindAction(a);
    // Has to stop the test: -1 cast to an index in the next line would read far outside the list.
    ASSERT_NE(i, -1) << a;
    EXPECT_FALSE(b.byAction[static_cast<std::size_t>(i)].empty()) << a << " is bound nowhere";
  }
  // Only gameplay starts switched on, as a new dive leaves it: the menu and the intro switch
  // their own on, and a run started straight in the game scene never hears the menu's keys.
  for (const auto& c : b.categories) EXPECT_EQ(c.enabledAtStart, c.id == MapCategory::Gameplay);
}

// A misspelt action would read idle for ever without a word; the first read of a name that no
// binding defines says so, once.
TEST(Bindings, ReadingAnActionNoBindingDefinesIsLoggedOnce) {
  test::TestEngine t;
  t.Step();
  // Called for its effect: it takes out what was logged so far, so the count at the end covers
  // only the reads below.
  t.Logged();
  IInputPlayer& p = t.input().GetPlayer(0);
  // The same unknown name is read as a press, as a held button and as an axis, and once more after
  // a step. All four give the idle value and together may log one line.
  EXPECT_FALSE(p.GetButtonDown("Usee"));
  EXPECT_FALSE(p.GetButton("Usee"));
  EXPECT_EQ(p.GetAxis("Usee"), 0);
  // A name that is defined adds no line, even while nothing is pressed.
  EXPECT_FALSE(p.GetButton("Use"));
  t.Step();
  EXPECT_FALSE(p.GetButton("Usee"));
  const std::vector<std::string> lines = t.Logged();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"Usee\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace hadal
