// The program's flags: every value read whole and within its range, a bad one an error that
// names the flag with exit code 2, and --help made from the same table.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/Flags.h"

namespace hadal {
namespace {

// The code is empty when the program should go on, 0 after help and 2 after a bad flag.
struct Parsed {
  std::optional<int> code;
  Flags flags;
  std::string out, err;
};

// Each call starts from fresh Flags and streams, so nothing carries over between the cases of a
// loop.
Parsed Parse(const std::vector<std::string>& args) {
  Parsed p;
  std::ostringstream out, err;
  p.code = ParseFlags(args, "shipped-assets", p.flags, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(Flags, GoodValuesAreTakenAsWritten) {
  // Several values sit on a limit: 4294967295 is the largest seed, 64 the smallest window side and
  // 16384 the largest. The lone "-" must be taken as the value of --script, not as a flag.
  const Parsed p =
      Parse({"--headless", "--seed",       "4294967295", "--dt",        "0.05",   "--frames",
             "300",        "--window",     "64x16384",   "--prefs-dir", "/tmp/x", "--scene",
             "MainScene",  "--script",     "-",          "--record",    "r.con",  "--assets",
             "a",          "--fullscreen", "--offscreen"});
  // Stops the test here on a refusal, since the fields below would mean nothing.
  ASSERT_FALSE(p.code) << p.err;
  EXPECT_TRUE(p.flags.headless);
  EXPECT_EQ(p.flags.engine.seed, 4294967295u);
  EXPECT_FLOAT_EQ(p.flags.engine.frameTime, 0.05f);
  EXPECT_EQ(p.flags.frames, 300);
  EXPECT_EQ(p.flags.window.width, 64);
  EXPECT_EQ(p.flags.window.height, 16384);
  EXPECT_EQ(p.flags.engine.prefsDir, "/tmp/x");
  EXPECT_EQ(p.flags.scene, "MainScene");
  EXPECT_EQ(p.flags.script, "-");
  EXPECT_EQ(p.flags.record, "r.con");
  EXPECT_EQ(p.flags.engine.assetDir, "a");
  EXPECT_TRUE(p.flags.window.fullscreen);
  EXPECT_TRUE(p.flags.window.offscreen);
}

TEST(Flags, NoFlagsGiveTheDefaults) {
  const Parsed p = Parse({});
  ASSERT_FALSE(p.code);
  EXPECT_EQ(p.flags.engine.assetDir, "shipped-assets");
  EXPECT_EQ(p.flags.engine.seed, 1u);
  // An optional count keeps "not given" apart from any number; 0 can't stand for it, being refused
  // as a value.
  EXPECT_FALSE(p.flags.frames);
  EXPECT_EQ(p.flags.window.width, 1280);
}

// Each was once taken as some other number (or none), or ran: "-1" seeded 4294967295, "12abc"
// seeded 12, "1e3" frames ran one, "" as the data folder fell back to the home folder.
TEST(Flags, ABadValueIsAnErrorNamingItsFlag) {
  // The text in said is only the start of the expected message, after the "hadal: " prefix.
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  // The first row for a numeric flag or the window spells out more of the message; later rows stop
  // after the quoted value. 4294967296 is one past the largest seed, and 99999999999999999999
  // doesn't fit even in 64 bits. 63 and 16385 are each one outside the window's range.
  const Case cases[] = {
      {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 to 4294967295"},
      {{"--seed", "12abc"}, "--seed: \"12abc\""},
      {{"--seed", "4294967296"}, "--seed: \"4294967296\""},
      {{"--seed", " 7"}, "--seed: \" 7\""},
      {{"--seed", "+7"}, "--seed: \"+7\""},
      {{"--frames", "1e3"}, "--frames: \"1e3\" is not a whole number from 1 to 2147483647"},
      {{"--frames", "-1"}, "--frames: \"-1\""},
      {{"--frames", "0"}, "--frames: \"0\""},
      {{"--frames", "99999999999999999999"}, "--frames: \"99999999999999999999\""},
      {{"--dt", "1e9"}, "--dt: \"1e9\" is not a number of seconds from 0.0001 to 1"},
      {{"--dt", "inf"}, "--dt: \"inf\""},
      {{"--dt", "nan"}, "--dt: \"nan\""},
      {{"--dt", "0"}, "--dt: \"0\""},
      {{"--dt", "-0.02"}, "--dt: \"-0.02\""},
      {{"--dt", "0.02s"}, "--dt: \"0.02s\""},
      {{"--prefs-dir", ""}, "--prefs-dir: the DIR is empty"},
      {{"--script", ""}, "--script: the FILE is empty"},
      {{"--assets", ""}, "--assets: the DIR is empty"},
      {{"--window", "1280"}, "--window: \"1280\" is not WxH"},
      {{"--window", "63x720"}, "--window: \"63x720\""},
      {{"--window", "1280x16385"}, "--window: \"1280x16385\""},
      {{"--window", "1280x720x2"}, "--window: \"1280x720x2\""},
      {{"--window", "-1280x720"}, "--window: \"-1280x720\""},
      {{"--seed"}, "--seed needs a value: --seed N"},
      {{"--headless", "--window"}, "--window needs a value: --window WxH"},
      {{"--no-such-flag"}, "unknown flag --no-such-flag"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    // An empty optional is not equal to 2, so a bad value that gets accepted fails here as well.
    EXPECT_EQ(p.code, 2) << c.args[0];
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "starts with" check.
    EXPECT_EQ(p.err.rfind(std::string("hadal: ") + c.said, 0), 0u)
        << c.args[0] << " said: " << p.err;
    EXPECT_TRUE(p.out.empty());
  }
}

TEST(Flags, HelpListsEveryFlagOfTheTableAndStops) {
  const Parsed p = Parse({"--help"});
  // Zero is not the same as empty here: help ends the program successfully, while an empty code
  // would let it run on.
  EXPECT_EQ(p.code, 0);
  // The runs of spaces count, so changing the width of the help's flag column breaks these lines.
  for (const char* line :
       {"  --seed N            seed of the random source", "  --window WxH        window size",
        "  --headless          run", "  --help              show this text"})
    EXPECT_NE(p.out.find(line), std::string::npos) << line << " in\n" << p.out;
  EXPECT_EQ(Parse({"-h"}).out, p.out);
  // The flags after --help are not read: it stops first.
  EXPECT_EQ(Parse({"--help", "--seed", "x"}).code, 0);
}

}  // namespace
}  // namespace hadal
