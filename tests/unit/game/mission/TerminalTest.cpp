// The database terminal: the key table, the query line, lookups, the key highlight, opening and
// closing, and the desktop extras (typing on the keyboard, the output's scrolling).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/mission/TerminalComputerScript.h"
#include "game/mission/TerminalScript.h"
#include "platform/ui/Image.h"
#include "support/SubTestSupport.h"

namespace hadal {
namespace {

using test::Get;

// Builds the scene as JSON text. Forty key images K0 to K39 sit under "Keys", and the terminal's
// button list names them by path in the same order, so the position in that list is the key index
// the tests pass to DoType.
std::string Scene() {
  std::string keys, objects;
  for (int i = 0; i < 40; ++i) {
    keys += (i ? ", " : "") + std::string("\"Keys/K") + std::to_string(i) + "\"";
    objects += (i ? ", " : "") + std::string(R"({"name": "K)") + std::to_string(i) +
               R"(", "components": [{"type": "Image", "color": [0.2, 0.9, 0.3, 1]}]})";
  }
  // In the raw string the \n of an entry stays an escape that the JSON parser turns into a line
  // break. "sonar" stands in two entries to test which one wins, and "Hush" has a capital that no
  // key can type.
  return R"({"objects": [
    {"name": "TerminalCanvas", "components": [{"type": "UIGroup", "alpha": 0},
      {"type": "TerminalScript", "Console": "Query", "Text": "Out", "buttons": [)" +
         keys + R"(], "OutputView": "View", "VisibleLines": 2, "WheelLines": 3,
       "Entries": [
         {"EntryText": "SONAR\nfour lamps", "Queries": ["sonar", "lamps"]},
         {"EntryText": "SECOND SONAR", "Queries": ["sonar", "node 5"]},
         {"EntryText": "QUIET", "Queries": ["Hush"]}]}]},
    {"name": "Query", "components": [{"type": "TextElement"}]},
    {"name": "Out", "components": [{"type": "TextElement"}]},
    {"name": "View", "components": [{"type": "TextElement"}]},
    {"name": "Keys", "children": [)" +
         objects + R"(]},
    {"name": "Computer", "components": [{"type": "TerminalComputerScript"}]}]})";
}

// Each test starts with the terminal already opened through the computer, one step of 0.02 s after
// the interaction. A test that needs input in place before the opening must build its own engine.
class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Open("Terminal", Scene());
    t.Step();
    Get<TerminalComputerScript>(t, "Computer").DoInteraction();
    t.Step();
  }
  TerminalScript& term() { return Get<TerminalScript>(t, "TerminalCanvas"); }
  std::string& query() { return Get<TextElement>(t, "Query").text; }
  std::string& out() { return Get<TextElement>(t, "Out").text; }
  float alpha(int key) { return Get<Image>(t, "Keys/K" + std::to_string(key)).color.a; }
  // Presses the keys that type `s` (digits, a-z, space) one by one.
  void Type(const std::string& s) {
    // Looks up the key index whose character is `c`: '5' is key 4, 'a' is key 10, the space is key
    // 39. A character that no key types, such as a capital, is skipped without an error.
    for (char c : s)
      for (int i = 0; i < 40; ++i)
        if (TerminalScript::KeyChar(i) == c) {
          term().DoType(i);
          break;
        }
  }
  void Enter() { term().DoType(TerminalScript::ENTER_KEY); }
  test::TestEngine t{0.02f};
};

TEST(TerminalKeys, FourRowsOfTenTypeDigitsLettersAndSpace) {
  std::string rows;
  for (int i = 0; i < 40; ++i) {
    const char c = TerminalScript::KeyChar(i);
    // A key that types nothing yields 0. It is shown as '#' because a zero byte inside the string
    // could never equal the literal below, which ends at its first zero.
    rows += c ? c : '#';
  }
  EXPECT_EQ(rows, "1234567890abcdefghi#jklmnopqr#stuvwxyz# ");
  EXPECT_EQ(TerminalScript::KeyChar(-1), 0);
  EXPECT_EQ(TerminalScript::KeyChar(40), 0);
}

TEST_F(Terminal, OpensWithTheHeaderAndAnEmptyQueryLineWithNoKeyLit) {
  EXPECT_EQ(out(), std::string("<c.o.i informational terminal>\nThis is a local database.  Be sure "
                               "to update before each descent.\nLast updated today [5/378]"));
  EXPECT_EQ(query(), "query>_");
  EXPECT_EQ(Get<UIGroup>(t, "TerminalCanvas").alpha, 1);
  // The scene gives every key image an alpha of 1, so 0 here shows that the terminal itself put
  // the highlight out.
  EXPECT_EQ(alpha(0), 0);
  EXPECT_EQ(Get<Image>(t, "Keys/K0").color.g, 0.9f) << "only the alpha changes";
}

struct QueryCase {
  const char* typed;
  const char* appended;
};

class TerminalQueries : public Terminal, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(TerminalQueries, EnterAppendsTheQueryAndTheFirstMatchingEntryOrTheNotice) {
  // The header is taken before typing, so each case has to spell out only what Enter adds after
  // it.
  const std::string header = out();
  Type(GetParam().typed);
  Enter();
  EXPECT_EQ(out(), header + GetParam().appended);
  EXPECT_EQ(query(), "query>_");
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, TerminalQueries,
    ::testing::Values(QueryCase{"lamps", "\nquery>lamps\nSONAR\nfour lamps\n\n"},
                      // the first entry wins
                      QueryCase{"sonar", "\nquery>sonar\nSONAR\nfour lamps\n\n"},
                      QueryCase{"node 5", "\nquery>node 5\nSECOND SONAR\n\n"},
                      // a trailing space counts
                      QueryCase{"sonar ", "\nquery>sonar \nunknown query\n\n"},
                      QueryCase{"", "\nquery>\nunknown query\n\n"},
                      // capitals never match
                      QueryCase{"hush", "\nquery>hush\nunknown query\n\n"}));

TEST_F(Terminal, EveryQueryStaysAboveItsAnswerUntilTheTerminalIsOpenedAgain) {
  const std::string header = out();
  Type("lamps");
  Enter();
  Type("sonr");
  Enter();
  EXPECT_EQ(out(), header + "\nquery>lamps\nSONAR\nfour lamps\n\n\nquery>sonr\nunknown query\n\n");
  // Clearing CanType closes the terminal. An interaction while it was still open would keep the
  // text instead of resetting it.
  term().CanType = false;
  t.Step();
  Get<TerminalComputerScript>(t, "Computer").DoInteraction();
  t.Step();
  EXPECT_EQ(out(), header);
}

TEST_F(Terminal, AnEmptyQueryOpensTheFirstEntryListingOne) {
  // The query is added after the opening, so the lookup has to read Entries as they are when Enter
  // is pressed.
  term().Entries[1].Queries.push_back("");
  Enter();
  EXPECT_NE(out().find("\nSECOND SONAR\n\n"), std::string::npos);
}

TEST_F(Terminal, BackspaceEatsTheLineDownToTheCursorAlone) {
  Type("ab");
  term().DoType(TerminalScript::BACKSPACE_KEY);
  EXPECT_EQ(query(), "query>a_");
  // The first press removes the "a", the next six eat the prompt from its ">" back to its "q", and
  // the eighth finds only the cursor and changes nothing.
  const char* expected[] = {"query>_", "query_", "quer_", "que_", "qu_", "q_", "_", "_"};
  for (const char* e : expected) {
    term().DoType(TerminalScript::BACKSPACE_KEY);
    EXPECT_EQ(query(), e);
  }
  // "sonar" is a listed query, yet it gets the notice here: once the prompt has been erased, the
  // typed text is no longer recognised.
  Type("sonar");
  Enter();
  EXPECT_NE(out().find("unknown query"), std::string::npos) << "no prompt: nothing matches";
}

TEST_F(Terminal, APressedKeyStaysLitForATenthOfASecondOfOpenTime) {
  term().DoType(12);
  EXPECT_FLOAT_EQ(alpha(12), 191.0f / 255.0f);
  EXPECT_EQ(term().cursorPointer, 12);
  t.Step(4);  // 0.08 s
  EXPECT_FLOAT_EQ(alpha(12), 191.0f / 255.0f);
  term().DoType(13);  // a new press restarts the wait
  // Key 12 is now 0.16 s past its own press but still lit, because both keys share one timer and
  // the press of key 13 restarted it.
  t.Step(4);
  EXPECT_FLOAT_EQ(alpha(12), 191.0f / 255.0f);
  // One more step would land exactly on the tenth of a second, where rounding could decide the
  // result. Two steps make 0.12 s, clearly past it, and both keys go out together.
  t.Step(2);
  EXPECT_EQ(alpha(12), 0);
  EXPECT_EQ(alpha(13), 0);
}

TEST_F(Terminal, TheHighlightWaitsWhileTheTerminalIsClosed) {
  term().DoType(5);
  term().CanType = false;
  // This is 0.4 s, four times the highlight's span, so a timer that ran while closed would have
  // put the key out.
  t.Step(20);
  EXPECT_EQ(Get<UIGroup>(t, "TerminalCanvas").alpha, 0);
  EXPECT_FLOAT_EQ(alpha(5), 191.0f / 255.0f);
}

TEST_F(Terminal, UsingTheComputerAgainKeepsTheTextAndReopeningResetsIt) {
  Type("lamps");
  Enter();
  Type("so");
  const std::string shown = out();
  Get<TerminalComputerScript>(t, "Computer").DoInteraction();
  EXPECT_EQ(out(), shown);
  EXPECT_EQ(query(), "query>so_");
  term().CanType = false;
  t.Step();
  EXPECT_EQ(out(), shown) << "closing keeps the texts";
  // No step follows before the checks, so the reset has to happen within the interaction itself
  // and not in a later frame.
  Get<TerminalComputerScript>(t, "Computer").DoInteraction();
  EXPECT_EQ(out().find("SONAR"), std::string::npos);
  EXPECT_EQ(query(), "query>_");
}

TEST_F(Terminal, AKeyIndexOutsideTheKeysIsLoggedAndIgnored) {
  // Called for its effect alone: it empties the log, so that the count at the end covers just the
  // three bad presses.
  t.Logged();
  // -1 and 40 are the nearest indices on either side of the valid range 0 to 39.
  for (int bad : {-1, 40, 1000}) term().DoType(bad);
  EXPECT_EQ(query(), "query>_");
  EXPECT_EQ(term().removeHighlightTimer, 0);
  EXPECT_EQ(t.Logged().size(), 3u);
}

TEST(TerminalOpening, TheKeyThatOpensTheTerminalDoesNotTypeIntoIt) {
  test::TestEngine t{0.02f};
  t.Open("Terminal", Scene());
  t.Step();
  // "E" is "Use" as well: the press that opens the terminal reads as "TypeE" in that frame.
  t.input().ScriptSetButton("TypeE", true);
  // The button is already down when the terminal opens, and the next step is the frame that reads
  // it. Without the guard the line would become "query>e_".
  Get<TerminalComputerScript>(t, "Computer").DoInteraction();
  t.Step();
  t.input().ScriptSetButton("TypeE", false);
  t.Step();
  EXPECT_EQ(Get<TextElement>(t, "Query").text, "query>_");
}

TEST_F(Terminal, ThePhysicalKeyboardTypesLikeTheKeysWhileOpen) {
  // Each action is held for one step and released for one, so that every character arrives as a
  // new press.
  for (const char* action : {"TypeN", "TypeO", "TypeD", "TypeE", "TypeSpace", "Type5"}) {
    t.input().ScriptSetButton(action, true);
    t.Step();
    t.input().ScriptSetButton(action, false);
    t.Step();
  }
  EXPECT_EQ(query(), "query>node 5_");
  t.input().ScriptSetButton("TypeBackspace", true);
  t.Step();
  EXPECT_FLOAT_EQ(alpha(TerminalScript::BACKSPACE_KEY), 191.0f / 255.0f) << "lit as a click";
  t.input().ScriptSetButton("TypeBackspace", false);
  EXPECT_EQ(query(), "query>node _");
  Type("5");
  t.input().ScriptSetButton("TypeEnter", true);
  t.Step();
  t.input().ScriptSetButton("TypeEnter", false);
  EXPECT_NE(out().find("SECOND SONAR"), std::string::npos);
  term().CanType = false;
  t.Step();
  // Enter has already emptied the query line, so an "a" typed while closed would show up in it.
  t.input().ScriptSetButton("TypeA", true);
  t.Step();
  EXPECT_EQ(query(), "query>_") << "closed: the keyboard does not type";
}

TEST_F(Terminal, TheWheelScrollsTheOutputBackAndTypingReturnsToTheNewest) {
  Type("lamps");
  Enter();  // the header's three lines, the query, then the entry's two and the gap after it
  t.Step();
  std::string& view = Get<TextElement>(t, "View").text;
  EXPECT_EQ(view, "\n");
  // One notch moves VisibleLines' window by WheelLines, here 3. The axis goes back to 0 after a
  // single step so that the notch counts once.
  t.input().ScriptSetAxis("TerminalScroll", 1);
  t.Step();
  t.input().ScriptSetAxis("TerminalScroll", 0);
  t.Step();
  EXPECT_EQ(term().ScrollBack, 3);
  EXPECT_EQ(view, "query>lamps\nSONAR") << "three lines back";
  Type("x");
  t.Step();
  EXPECT_EQ(term().ScrollBack, 0);
  EXPECT_EQ(view, "\n");
}

TEST(TerminalOutput, ShowsTheNewestLinesAndScrollsBackWithinWhatThereIs) {
  std::string text;
  for (int i = 1; i <= 10; ++i)
    text += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
  // VisibleWindow takes `back` by reference and writes the limited value into it, so it has to be
  // a variable and is set anew before each call.
  int back = 0;
  EXPECT_EQ(TerminalScript::VisibleWindow(text, 3, 40, back), "line 8\nline 9\nline 10");
  back = 2;
  EXPECT_EQ(TerminalScript::VisibleWindow(text, 3, 40, back), "line 6\nline 7\nline 8");
  // Ten lines with three visible allow at most 10 - 3 = 7 lines back, so 50 is cut to 7.
  back = 50;
  EXPECT_EQ(TerminalScript::VisibleWindow(text, 3, 40, back), "line 1\nline 2\nline 3");
  EXPECT_EQ(back, 7) << "held at the oldest line";
  back = 0;
  // With a width of 9, "one two" takes 7 characters and adding " three" would make 13. "three
  // four" would make 10, one too many, so those words part as well.
  EXPECT_EQ(TerminalScript::VisibleWindow("one two three four", 5, 9, back), "one two\nthree\nfour")
      << "long lines break at spaces";
}

// The cabin terminal's own database: `help` names every entry by a query that opens it, and
// every hazard and instrument a player meets has an entry of its own.
struct Database {
  // Runs parallel to `texts`: the same index means the same entry in both, and Open returns that
  // index.
  std::vector<std::vector<std::string>> queries;  // per entry
  std::vector<std::string> texts;
  int visibleLines = 0;  // the screen, as the terminal is set up in the scene
  int lineLength = 0;
  // The entry the query opens, as the terminal's lookup finds it; -1 for the notice.
  int Open(const std::string& q) const {
    // The comparison is exact and goes in entry order, so when two entries list the same query the
    // earlier one opens.
    for (std::size_t i = 0; i < queries.size(); ++i)
      for (const std::string& each : queries[i])
        if (each == q) return static_cast<int>(i);
    return -1;
  }
};

Database LoadDatabase() {
  const std::string file = std::string(HADAL_TEST_ASSET_DIR) + "/templates/TerminalUI.json";
  std::ifstream in(file);
  Database db;
  if (!in) {
    // ADD_FAILURE is used because a fatal assertion can only stand in a function returning void.
    // The caller goes on with an empty database.
    ADD_FAILURE() << "cannot read " << file;
    return db;
  }
  const nlohmann::json root = nlohmann::json::parse(in);
  for (const auto& c : root.at("components"))
    if (c.at("type") == "TerminalScript") {
      db.visibleLines = c.at("VisibleLines").get<int>();
      db.lineLength = c.at("LineLength").get<int>();
      for (const auto& e : c.at("Entries")) {
        db.queries.push_back(e.at("Queries").get<std::vector<std::string>>());
        db.texts.push_back(e.at("EntryText").get<std::string>());
      }
    }
  return db;
}

// The names `help` lists: its lines after the title, split where two or more spaces stand.
std::vector<std::string> HelpNames(const std::string& help) {
  std::vector<std::string> names;
  const std::size_t body = help.find('\n');
  if (body == std::string::npos) return names;
  const std::string rest = help.substr(body + 1);
  // A single space does not split, so a name of two words stays whole. Two or more spaces, or a
  // line break, end a name.
  const std::regex gap("\\s{2,}|\\n");
  // The -1 selects the text between the matches. The iterator refers to `rest` and `gap` without
  // copying them, so both have to be named variables that outlive the loop.
  for (std::sregex_token_iterator it(rest.begin(), rest.end(), gap, -1), end; it != end; ++it)
    if (!it->str().empty()) names.push_back(*it);
  return names;
}

TEST(TerminalDatabase, HelpNamesEveryEntryByAQueryThatOpensIt) {
  const Database db = LoadDatabase();
  const int help = db.Open("help");
  // Fatal, because the result is used as an index next, and -1 would become a huge unsigned
  // number.
  ASSERT_GE(help, 0) << "help is a query";
  const std::vector<std::string> names = HelpNames(db.texts[static_cast<std::size_t>(help)]);
  std::set<int> named;
  for (const std::string& name : names) {
    const int entry = db.Open(name);
    EXPECT_GE(entry, 0) << "help lists \"" << name << "\", which opens nothing";
    named.insert(entry);
  }
  // The other direction: every entry must be reached by some listed name. That includes the help
  // entry, so help has to name itself too.
  for (std::size_t i = 0; i < db.queries.size(); ++i)
    EXPECT_TRUE(named.count(static_cast<int>(i)))
        << "help does not name the entry opened by \"" << db.queries[i].front() << "\"";
}

TEST(TerminalDatabase, EveryHazardAndInstrumentAPlayerMeetsHasItsOwnEntry) {
  const Database db = LoadDatabase();
  const int help = db.Open("help");
  for (const char* topic : {"fire", "flood", "leak", "water", "steam", "oxygen", "current", "lamps",
                            "sensors", "eye"}) {
    const int entry = db.Open(topic);
    EXPECT_GE(entry, 0) << topic << " is unknown";
    // A topic answered by the help page itself does not count as having an entry.
    EXPECT_NE(entry, help) << topic;
  }
  EXPECT_NE(db.Open("fire"), db.Open("flood"));
  EXPECT_NE(db.Open("flood"), db.Open("steam"));
  EXPECT_NE(db.Open("oxygen"), db.Open("current"));
  EXPECT_NE(db.Open("eye"), db.Open("lamps"));
}

TEST(TerminalDatabase, EveryEntryFitsTheScreenWithItsQueryAboveIt) {
  const Database db = LoadDatabase();
  for (const std::string& text : db.texts) {
    int lines = 0;
    // The `<=` counts the empty line after a closing line break: "ab\n" gives two lines, and an
    // empty text gives one. After the last line `start` becomes size + 1, which ends the loop.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      EXPECT_LE(static_cast<int>(end - start), db.lineLength)
          << "a line wider than the screen in:\n"
          << text;
      start = end + 1;
    }
    // The extra line is the query shown above the answer. Counting line breaks is enough, since
    // the check above requires that no line is wide enough to wrap.
    EXPECT_LE(lines + 1, db.visibleLines) << "taller than the screen with its query:\n" << text;
  }
}

}  // namespace
}  // namespace hadal
