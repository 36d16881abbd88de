// Recordings: what the hands did goes down as console lines that give the same input back,
// frames carry their own length, and the digest tells two end states apart.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

#include "engine/console/Console.h"
#include "engine/console/RecordingStart.h"
#include "engine/console/StateDigest.h"
#include "engine/input/InputRecorder.h"
#include "support/ConsoleFixture.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Tests both directions of a recording against small engines. Device calls go into an
// InputRecorder and the text it writes is compared line by line, while lines of that kind go
// through the console and are judged by the input, the clock or the error they leave behind. The
// state digest joins the two ends: a recorded script closes with `digest is ...`, and running it
// succeeds only if the engine then gives the same string. Expected digests are taken from a live
// engine, either earlier in the same run or from a twin, so no test depends on a particular digest
// value.
class ReplayTest : public test::ConsoleFixture {};

TEST_F(ReplayTest, TheRecorderWritesTheDevicesAsLinesTheConsoleTakesBack) {
  std::ostringstream lines;
  InputRecorder rec(lines);
  t.input().SetRecorder(&rec);
  t.input().SetKey(SDL_SCANCODE_LSHIFT, true);
  t.input().SetKey(SDL_SCANCODE_LSHIFT, true);  // held: no second line
  t.input().SetMouseButton(1, true);
  // The two motions add up per axis, 3 + 2 and -1 + 4, which gives the `physical motion 5 3`
  // expected below.
  t.input().AddMouseMotion({3, -1});
  t.input().AddMouseMotion({2, 4});  // summed into the frame's one motion line
  // The name holds quotes so that the recorder has to escape them, otherwise the console could not
  // read the name back as one argument.
  t.input().ConnectController(7, "Pad \"One\"");
  t.input().SetControllerAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.25f);
  t.input().SetControllerAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.5f);  // the last one counts
  t.input().SetControllerButton(7, SDL_CONTROLLER_BUTTON_START, true);
  // The length is written with nine significant digits, enough to bring any float back bit for
  // bit. 0.0125f therefore reads 0.0125000002, and a replay's clock adds up exactly what the
  // recorded one did.
  rec.Frame(0.0125f);
  t.input().TouchDown(4, {10, 20});
  t.input().TouchUp(4);
  // One call gives three release lines, for the key, the mouse button and the pad button still
  // held. It comes before the disconnect, so the pad's release is written while the pad is still
  // there.
  t.input().ReleaseKeysAndButtons();  // the window lost the focus
  // The device was connected as 7, yet the line expected for it says 1000: a script does not carry
  // the device's own number.
  t.input().DisconnectController(7);
  rec.Finish("00ff");
  // The input belongs to the fixture and outlives `rec`, so the pointer has to be taken back
  // before this body ends.
  t.input().SetRecorder(nullptr);
  EXPECT_EQ(lines.str(),
            "physical press key \"Left Shift\"\n"
            "physical press mouse left\n"
            "physical motion 5 3\n"  // motion goes down before a device comes or goes
            "connect \"Pad \\\"One\\\"\"\n"
            "physical axis pad leftx 0.5\n"
            "physical press pad start\n"
            "frame 0.0125000002\n"
            "physical touch down 4 10 20\n"
            "physical touch up 4\n"
            "physical release key \"Left Shift\"\n"
            "physical release mouse left\n"
            "physical release pad start\n"
            "disconnect 1000\n"
            "digest is 00ff\n");
}

TEST_F(ReplayTest, AnalogDevicesFingersAndPointersAnswerAndRejectBadLines) {
  EXPECT_EQ(Error(Run("physical motion 12 -3")), "");
  EXPECT_EQ(Error(Run("physical wheel 1")), "");
  EXPECT_EQ(Error(Run("physical touch down 3 100 200")), "");
  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(t.input().touches().size(), 1u);
  EXPECT_EQ(t.input().touches()[0].finger, 3);
  EXPECT_EQ(Error(Run("physical touch up 3")), "");
  EXPECT_TRUE(t.input().touches().empty());
  EXPECT_EQ(Error(Run("physical pointer down 0 640 360")), "");
  EXPECT_EQ(Error(Run("physical pointer up 0 640 360")), "");
  // The same axis line fails here and passes after `connect`, so the error comes from the absent
  // pad and not from the wording of the line.
  EXPECT_NE(Error(Run("physical axis pad leftx 0.5")).find("no game controller"),
            std::string::npos);
  ASSERT_EQ(Error(Run("connect")), "");
  EXPECT_EQ(Error(Run("physical axis pad leftx 0.5")), "");
  struct Case {
    const char* line;
    const char* says;
  };
  // Each bad line has one thing wrong, such as a missing coordinate, a word in place of a number,
  // or an axis asked of a key, and the answer must hold the matching text.
  for (const Case c :
       {Case{"physical motion 1", "usage"}, Case{"physical motion a b", "number"},
        Case{"physical wheel", "usage"}, Case{"physical axis key x 1", "usage"},
        Case{"physical axis pad sideways 1", "unknown controller axis"},
        Case{"physical touch poke 1 2 3", "usage"}, Case{"physical touch down 1 2", "usage"},
        Case{"physical pointer down one 2 3", "whole number"}}) {
    const std::string e = Error(Run(c.line));
    EXPECT_NE(e.find(c.says), std::string::npos) << c.line << ": " << e;
  }
}

TEST_F(ReplayTest, FramesRunTheirOwnLengthAndTheDigestFollowsTheState) {
  // Digest of the untouched start. It must match while no frame has run and must be refused once
  // some have.
  const std::string start = StateDigest(t.engine());
  EXPECT_EQ(Run("digest").find("digest")->asString(), start);
  EXPECT_EQ(Error(Run("digest is " + start)), "");
  const float before = t.world().time().time();
  EXPECT_EQ(Error(Run("frame 0.05")), "");
  EXPECT_NEAR(t.world().time().time() - before, 0.05f, 1e-6f);
  EXPECT_NE(StateDigest(t.engine()), start) << "one frame more is another state";
  const int frames = t.world().time().frameCount();
  // The second number is how often the frame runs. Four frames of 0.25 s after the one of 0.05 s
  // put the clock 1.05 s past `before`. The tolerance is wider than above because float rounding
  // grows with each addition.
  EXPECT_EQ(Run("frame 0.25 4").find("frames")->asInt(), 4);
  EXPECT_EQ(t.world().time().frameCount(), frames + 4);
  EXPECT_NEAR(t.world().time().time() - before, 1.05f, 1e-5f);
  const std::string e = Error(Run("digest is " + start));
  EXPECT_NE(e.find("ended in another state"), std::string::npos) << e;
  // Bad lengths, counts and words must each give an error. A length of 0.25 is taken and one of 11
  // is not, so there is an upper bound between them.
  for (const char* bad : {"frame", "frame -1", "frame 11", "frame soon", "frame 0.1 -2",
                          "frame 0.1 many", "digest was 12"})
    EXPECT_NE(Error(Run(bad)), "") << bad;
  EXPECT_TRUE(console.failed());
}

// A recording is evidence only with its end: once its `recording` line has run, the script
// fails unless its last command checked the digest. A script that is no recording may end as
// it likes.
struct ScriptEnd {
  // Becomes the test's name through the generator at the end of the suite, so it may hold only
  // letters, digits and underscores and must differ from case to case.
  const char* what;
  std::string script;  // GOOD stands for the digest of the state the script ends in
  // What RunScript returns: 0 for a script that passed, 1 for one that failed.
  int exitCode;
  const char* says;  // in the last answer; "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name. It has to stay
// in ScriptEnd's namespace, or failures show the struct some other way.
void PrintTo(const ScriptEnd& c, std::ostream* os) {
  *os << c.what;
}

class RecordingEndTest : public ::testing::TestWithParam<ScriptEnd> {};

// Fills in the digest the script needs, runs the script in a fresh engine, then checks the exit
// code and the last line of output.
TEST_P(RecordingEndTest, FailsUnlessItClosesWithItsDigest) {
  const ScriptEnd& c = GetParam();
  // The digest a run of one 0.05 s frame, or of none, ends with, from a twin of the engine.
  auto digestAfter = [](int frames) {
    // The twin opens the same scene text and runs the same frame length as the script, so its
    // digest is the one a faithful run must reach.
    test::TestEngine twin;
    twin.Open("Empty", R"({"objects": []})");
    for (int i = 0; i < frames; ++i) twin.engine().RunFrame(0.05f);
    return StateDigest(twin.engine());
  };
  std::string script = c.script;
  // GOOD is the digest after one frame if the script has a `frame 0.05` anywhere, else after none.
  // A second such frame is not counted: in AFrameAfterItsDigest, GOOD matches the state where the
  // digest line stands, not the state at the end.
  const bool runsAFrame = script.find("frame 0.05") != std::string::npos;
  // Ends because a digest does not itself contain GOOD.
  for (std::size_t at; (at = script.find("GOOD")) != std::string::npos;)
    script.replace(at, 4, digestAfter(runsAFrame ? 1 : 0));

  test::TestEngine t;
  t.Open("Empty", R"({"objects": []})");
  std::ostringstream out;
  Console console(t.engine(), out);
  // Lets a script quit the game in the middle, with an empty object as its answer so that the
  // command itself is no error.
  console.AddCommand("gamequits", [&t](const std::vector<std::string>&) {
    t.engine().services().app->Quit();  // as the menu's Quit button does
    return Value(Value::Object{});
  });
  std::istringstream in(script);
  EXPECT_EQ(console.RunScript(in), c.exitCode) << out.str();
  std::string last = out.str();
  // Drops the closing newline so that rfind stops at the one before the last answer. With a single
  // line rfind gives npos, and npos + 1 wraps to 0, which keeps the whole text. The output must
  // not be empty here.
  last.pop_back();
  last = last.substr(last.rfind('\n') + 1);
  if (*c.says)
    EXPECT_NE(last.find(c.says), std::string::npos) << last;
  else
    EXPECT_EQ(ParseJson(last).find("error"), nullptr) << last;
}

// The two quitting cases mark the border: after the game has quit, blank lines, comments and the
// digest check may still follow, but a further frame is an error, since the recorded run went on
// where this one stopped.
INSTANTIATE_TEST_SUITE_P(
    Replay, RecordingEndTest,
    ::testing::Values(
        ScriptEnd{"ClosesWithItsDigest",
                  "# a recording\nrecording seed 1 scene Empty\nframe 0.05\ndigest is GOOD\n", 0,
                  ""},
        ScriptEnd{"ClosesWithAnotherDigest",
                  "recording seed 1 scene Empty\nframe 0.05\ndigest is 0123456789abcdef\n", 1,
                  "ended in another state"},
        ScriptEnd{"CutShort", "recording seed 1 scene Empty\nframe 0.05\n", 1,
                  "does not end with its digest line"},
        ScriptEnd{"AFrameAfterItsDigest",
                  "recording seed 1 scene Empty\nframe 0.05\ndigest is GOOD\nframe 0.05\n", 1,
                  "does not end with its digest line"},
        ScriptEnd{"ADigestAskedButNotChecked", "recording seed 1 scene Empty\nframe 0.05\ndigest\n",
                  1, "does not end with its digest line"},
        ScriptEnd{"TheGameQuitsBeforeItsDigest",
                  "recording seed 1 scene Empty\ngamequits\n\n# the end\ndigest is GOOD\n", 0, ""},
        ScriptEnd{"TheGameQuitsWhereTheRecordedRunWentOn",
                  "recording seed 1 scene Empty\ngamequits\nframe 0.05\ndigest is GOOD\n", 1,
                  "the game quit before this line"},
        ScriptEnd{"NoRecordingNeedsNoDigest", "frame 0.05\n", 0, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ReplayTest, TheRecordingLineChecksTheRunStartsAsItsRunDid) {
  struct Case {
    const char* line;
    const char* says;
  };
  // The fixture's run has seed 1 and scene Empty. The first two lines each differ from it in one
  // value, and the rest are malformed.
  for (const Case c :
       {Case{"recording seed 2 scene Empty", "made with seed 2, this run has seed 1"},
        Case{"recording seed 1 scene Menu", "starts in scene Menu, this run in Empty"},
        Case{"recording seed 1", "usage"}, Case{"recording seed -1 scene Empty", "usage"},
        Case{"recording seed 1 place Empty", "usage"}}) {
    const std::string e = Error(Run(c.line));
    EXPECT_NE(e.find(c.says), std::string::npos) << c.line << ": " << e;
  }
  EXPECT_EQ(Error(Run("recording seed 1 scene Empty")), "");
  // After one frame the line that was just accepted must be refused, as the state is no longer the
  // one a recording starts from.
  t.Step();
  EXPECT_NE(Error(Run("recording seed 1 scene Empty")).find("before its first frame"),
            std::string::npos);
}

// What a player's hands move between checkpoints changes the digest: a replay that walked
// elsewhere or looked elsewhere must not pass. A recording without its `recording` line is
// checked as it was made, on the records and the submarine's position and rotation alone.
TEST(StateDigest, TellsWhereThePlayerStandsAndLooksAndHowTheSubLies) {
  test::TestEngine t;
  t.Open("Dive", R"({"objects": [
      {"name": "GameManager", "components": [{"type": "SaveLoadManagerScript"}]},
      {"name": "FakeSub", "position": [60, -40, 80]},
      {"name": "Player", "position": [0, 1, 0], "children": [{"name": "PlayerCamera"}]}]})");
  t.Step();
  // Dereferences what FindActive returns, so a name used below must belong to an active object of
  // the scene.
  auto object = [&](const char* name) -> Transform& {
    return t.world().FindActive(name)->transform();
  };
  struct Move {
    const char* what;
    std::function<void()> apply;
    // Whether DigestForm::RecordsAndSub must change too. False demands that it stays the same, so
    // that older recordings keep their digests.
    bool oldFormSees;
  };
  // The moves pile up, none is undone. Each is therefore compared with digests taken just before
  // it, and no frame runs in between, so only the move can account for a difference.
  const std::vector<Move> moves = {
      {"the player a millimetre along",
       [&] {
         object("Player").setLocalPosition({0.001f, 1, 0});
       },
       false},
      {"the player turned",
       [&] {
         object("Player").setLocalEulerAngles({0, 0.01f, 0});
       },
       false},
      {"the view tilted",
       [&] {
         object("PlayerCamera").setLocalEulerAngles({0.01f, 0, 0});
       },
       false},
      {"the sub scaled",
       [&] {
         object("FakeSub").setLocalScale({1, 1.001f, 1});
       },
       false},
      {"the sub moved",
       [&] {
         object("FakeSub").setLocalPosition({60.001f, -40, 80});
       },
       true},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    const std::string full = StateDigest(t.engine(), DigestForm::WithPoses);
    const std::string old = StateDigest(t.engine(), DigestForm::RecordsAndSub);
    m.apply();
    EXPECT_NE(StateDigest(t.engine(), DigestForm::WithPoses), full);
    EXPECT_EQ(StateDigest(t.engine(), DigestForm::RecordsAndSub) != old, m.oldFormSees);
  }
}

TEST(RecordingStart, IsReadFromTheFirstCommandLineOnly) {
  struct Case {
    const char* what;
    std::string script;
    // Without a value the script must be refused, and `scene` is then not looked at.
    std::optional<std::uint32_t> seed;
    std::string scene;
  };
  // 4294967295 is the largest 32-bit value. One more must be refused and not wrap round to seed 0.
  // The endless line is a megabyte without a newline, which must end in a refusal too.
  const std::vector<Case> cases = {
      {"after comments and blanks", "# made by hand\n\n  recording seed 7 scene Menu\nframe 1\n", 7,
       "Menu"},
      {"the largest seed", "recording seed 4294967295 scene Boot", 4294967295u, "Boot"},
      {"a quoted scene", "recording seed 1 scene \"MainScene\" # the dive", 1, "MainScene"},
      {"a command first", "frame 1\nrecording seed 7 scene Menu\n", std::nullopt, ""},
      {"a seed past 32 bits", "recording seed 4294967296 scene Boot", std::nullopt, ""},
      {"a negative seed", "recording seed -1 scene Boot", std::nullopt, ""},
      {"a seed with letters", "recording seed 12abc scene Boot", std::nullopt, ""},
      {"no scene", "recording seed 1 scene", std::nullopt, ""},
      {"an endless first line", std::string(1 << 20, 'x'), std::nullopt, ""},
      {"nothing", "", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.script);
    const auto start = ReadRecordingStart(in);
    ASSERT_EQ(start.has_value(), c.seed.has_value());
    if (!start) continue;
    EXPECT_EQ(start->seed, *c.seed);
    EXPECT_EQ(start->scene, c.scene);
    // Writing the start back gives the plain form: the quotes round MainScene and the comment
    // behind it are gone.
    EXPECT_EQ(RecordingStartLine(*start),
              "recording seed " + std::to_string(*c.seed) + " scene " + c.scene);
  }
}

}  // namespace
}  // namespace hadal
