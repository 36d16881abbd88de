// The project physics settings file: what it says, and what a broken one does.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/physics/PhysicsSettings.h"
#include "engine/services/FileLog.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// Layers run from 0 to 31. A number outside that range collides with nothing, even under the
// defaults, so callers get false and not a bad lookup.
TEST(PhysicsSettings, DefaultsLetEveryLayerMeetAndQueriesHitTriggers) {
  const PhysicsSettings s;
  EXPECT_TRUE(s.queriesHitTriggers);
  EXPECT_FLOAT_EQ(s.gravity.y, -9.81f);
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) EXPECT_TRUE(s.LayersCollide(a, b));
  EXPECT_FALSE(s.LayersCollide(-1, 0));
  EXPECT_FALSE(s.LayersCollide(0, 32));
}

// A pair is written once and holds in both orders. [5, 5] keeps objects of layer 5 from meeting
// each other, while 9 with 5 still collides, since each belongs to a different pair.
TEST(PhysicsSettings, IgnoredPairsWorkBothWaysAndOnlyForThatPair) {
  const PhysicsSettings s =
      PhysicsSettings::FromValue(ParseJson(R"({"queriesHitTriggers": false, "gravity": [0, -1, 0],
                    "ignoredLayerPairs": [[2, 9], [5, 5]]})"));
  EXPECT_FALSE(s.queriesHitTriggers);
  EXPECT_FLOAT_EQ(s.gravity.y, -1);
  EXPECT_FALSE(s.LayersCollide(2, 9));
  EXPECT_FALSE(s.LayersCollide(9, 2));
  EXPECT_FALSE(s.LayersCollide(5, 5));
  EXPECT_TRUE(s.LayersCollide(2, 2));
  EXPECT_TRUE(s.LayersCollide(9, 5));
}

// A missing file would log a warning, so an empty log shows that the shipped file was found as
// well as accepted.
TEST(PhysicsSettings, TheShippedFileReadsWithoutComplaint) {
  FileLog log("", true);
  PhysicsSettings::Load(std::string(HADAL_TEST_ASSET_DIR) + "/physics.json", &log);
  EXPECT_TRUE(log.TakeRecent().empty());
}

// The file's whole text, and a piece of the log line it must cause.
struct BrokenCase {
  const char* json;
  const char* says;
};

class BrokenPhysicsSettings : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPhysicsSettings, GiveOneClearLineAndTheDefaults) {
  // An empty expectation is found in any line: every case must say what the line names.
  ASSERT_NE(std::string(GetParam().says), "") << GetParam().json;
  test::TempDir dir;
  const std::string path = dir.path + "/physics.json";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before Load reads it.
  std::ofstream(path) << GetParam().json;
  FileLog log("", true);
  const PhysicsSettings s = PhysicsSettings::Load(path, &log);
  const auto lines = log.TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("default physics settings"), std::string::npos) << lines[0];
  // One fault drops the whole file, so the settings must equal the defaults here.
  EXPECT_TRUE(s.queriesHitTriggers);
  EXPECT_TRUE(s.LayersCollide(2, 9));
}

// The cut-off text is 26 characters long, so the parser stops at column 27, just past its end. A
// misspelt key is an error too, since otherwise the setting would silently keep its default.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPhysicsSettings,
    ::testing::Values(
        BrokenCase{"{\"queriesHitTriggers\": tru", "parse error at line 1, column 27"},
        BrokenCase{"[1, 2]", "a JSON object"},
        BrokenCase{R"({"queriesHitTrigger": true})", "unknown key \"queriesHitTrigger\""},
        BrokenCase{R"({"queriesHitTriggers": 1})", "true or false"},
        BrokenCase{R"({"gravity": [0, -9.81]})", "3 numbers"},
        BrokenCase{R"({"ignoredLayerPairs": [[2, 40]]})", "0-31"},
        BrokenCase{R"({"ignoredLayerPairs": [[2, 3, 4]]})", "pair"},
        BrokenCase{R"({"ignoredLayerPairs": {"2": 9}})", "array of pairs"}),
    test::NamedBy<&BrokenCase::says>());

// Load neither throws nor fails when there is no file: it logs one line and returns usable
// settings.
TEST(PhysicsSettings, AMissingFileIsAWarningAndTheDefaults) {
  test::TempDir dir;
  FileLog log("", true);
  const PhysicsSettings s = PhysicsSettings::Load(dir.path + "/none.json", &log);
  const auto lines = log.TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("not found"), std::string::npos);
  EXPECT_TRUE(s.queriesHitTriggers);
}

}  // namespace
}  // namespace hadal
