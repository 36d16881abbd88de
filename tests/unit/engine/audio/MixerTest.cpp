// Mixer levels in decibels, the gains they give, and the roll-off between near and far.
#include <gtest/gtest.h>

#include "engine/audio/Attenuation.h"
#include "engine/audio/Mixer.h"

namespace hadal {
namespace {

// Checks the arithmetic that turns decibels and distance into linear gain, and the mixer that
// applies levels to a tree of groups. The first two tests run tables of inputs through plain
// functions. The others parse JSON into a Mixer, set levels by exposed name and read gains back by
// group name, each on its own Mixer so that no level carries over.
TEST(Decibels, TurnIntoLinearGainWithinTheMixersRange) {
  struct Case {
    float db, gain;
  };
  // The gain is 10^(dB/20), with the level first held to -80..20: -200 gives the 0.0001 of -80,
  // and 40 gives the 10 of 20.
  const Case cases[] = {{0, 1},         {-6.0206f, 0.5f}, {-20, 0.1f},
                        {20, 10},       {2, 1.258925f},   {-11, 0.281838f},
                        {-80, 0.0001f}, {-200, 0.0001f},  {40, 10}};
  for (const Case& c : cases) EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-4) << c.db;
}

TEST(Rolloff, FullInsideNearLinearToFarSilentBeyond) {
  struct Case {
    float distance, near, far, gain;
  };
  // Between near and far the gain is (far - distance) / (far - near): at 4 that is 6 / 8 = 0.75.
  // Where near equals far that divisor would be 0, so the last two rows require a plain step from
  // 1 to 0.
  const Case cases[] = {{0, 2, 10, 1},    {2, 2, 10, 1},  {4, 2, 10, 0.75f},
                        {6, 2, 10, 0.5f}, {10, 2, 10, 0}, {50, 2, 10, 0},
                        {1, 0, 4, 0.75f}, {3, 5, 5, 1},   {6, 5, 5, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(LinearRolloff(c.distance, c.near, c.far), c.gain, 1e-6)
        << c.distance << " between " << c.near << " and " << c.far;
}

const char* kGameMixer = R"({"groups": [{"name": "Master", "exposed": "MasterVolume"},
    {"name": "Environment", "parent": "Master", "exposed": "EnvironmentVolume"},
    {"name": "Music", "parent": "Master", "exposed": "MusicVolume"},
    {"name": "Stings", "parent": "Music"}]})";

TEST(Mixer, GroupGainIsItsLevelTimesItsParents) {
  Mixer m = Mixer::Parse(kGameMixer);
  EXPECT_TRUE(m.SetFloat("MusicVolume", -6.0206f));
  EXPECT_TRUE(m.SetFloat("MasterVolume", -20));
  // -20 dB is 0.1 and -6.0206 dB is 0.5, so Music gets 0.1 * 0.5.
  EXPECT_NEAR(m.GroupGain("Music"), 0.05f, 1e-5);
  EXPECT_NEAR(m.GroupGain("Stings"), 0.05f, 1e-5);  // no level of its own: its parents'
  EXPECT_NEAR(m.GroupGain("Environment"), 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(m.GroupGain("NoSuchGroup"), 1);
}

TEST(Mixer, LevelsAreKeptInRangeAndUnknownNamesRefused) {
  Mixer m = Mixer::Parse(kGameMixer);
  float db = 1;
  EXPECT_TRUE(m.GetFloat("EnvironmentVolume", db));
  EXPECT_FLOAT_EQ(db, 0);  // levels start at 0 dB
  const int before = m.version();
  EXPECT_TRUE(m.SetFloat("EnvironmentVolume", -300));
  EXPECT_GT(m.version(), before);
  EXPECT_TRUE(m.GetFloat("EnvironmentVolume", db));
  EXPECT_FLOAT_EQ(db, -80);
  EXPECT_FALSE(m.SetFloat("Environment", 0));  // a group's name is not its exposed level
  EXPECT_FALSE(m.SetFloat("SfxVolume", 0));
  EXPECT_FALSE(m.GetFloat("SfxVolume", db));
  // NaN lies neither inside nor beyond the range, so it is refused where -300 was clamped.
  EXPECT_FALSE(m.SetFloat("MusicVolume", std::nanf("")));
}

TEST(Mixer, ABrokenMixerFileSaysWhatIsWrong) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Members that are well-formed JSON can still fail: a parent has to precede its children in the
  // list.
  const Case cases[] = {
      {"{", "syntax error"},
      {R"({"groups": 3})", "array \"groups\""},
      {R"({"groups": [{"parent": "Master"}]})", "\"name\" is missing"},
      {R"({"groups": [{"name": "Music", "parent": "Master"}]})", "must be listed before"},
      {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "listed twice"},
      {R"({"groups": [{"name": "A", "level": "X"}]})", "unknown member \"level\""},
      {R"({"groups": [{"name": 1e400}]})", "\"groups[0].name\": the number 1e400 is out of range"},
      {R"({"groups": [], "groups": []})", "the key \"groups\" appears twice"}};
  for (const Case& c : cases) {
    try {
      Mixer::Parse(c.text);
      ADD_FAILURE() << c.text << " parsed";
    } catch (const MixerError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hadal
