// The player's options as the preference keys keep them: every option round-trips, and a
// damaged key is named in the log and costs only its own option.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/common/GameNames.h"
#include "game/common/PlayerOptions.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace hadal {
namespace {

// The tests write options into this in-memory store and read them back with ReadPlayerOptions,
// which reports damaged values to a log that keeps its lines. Since the map is open to the tests,
// they can check the exact stored text or overwrite one key to damage it. GetString gives empty
// text for a missing key, so HasKey is what tells a missing key from one stored empty.
struct MapStore : IPreferenceStore {
  std::map<std::string, std::string> values;
  bool HasKey(const std::string& k) const override { return values.count(k) != 0; }
  std::string GetString(const std::string& k) const override {
    return values.count(k) ? values.at(k) : std::string();
  }
  void SetString(const std::string& k, const std::string& v) override { values[k] = v; }
  void Save() override {}
};

struct LinesLog : ILog {
  std::vector<std::string> lines;
  // The message is only a view, so it is copied into a string that outlives the call. The level is
  // dropped, as no test looks at it.
  void Write(LogLevel, std::string_view m) override { lines.emplace_back(m); }
};

TEST(PlayerOptions, AFreshStoreGivesTheDefaultsAndOwesTheCalibration) {
  MapStore store;
  LinesLog log;
  const PlayerOptions o = ReadPlayerOptions(store, &log);
  EXPECT_EQ(o, PlayerOptions{});
  EXPECT_FALSE(o.brightnessSet);
  // A missing key is not damage: it gives the default without a word in the log.
  EXPECT_TRUE(log.lines.empty());
}

TEST(PlayerOptions, EveryOptionReadsBackAsWritten) {
  PlayerOptions o;
  o.gamma = 1.35f;
  o.brightnessSet = true;
  o.comfort = true;
  o.flashNoticeSeen = true;
  o.captionSize = CaptionSize::Large;
  o.captionBacking = false;
  o.rumble = 0.25f;
  o.headphones = HeadphonesMode::Off;
  o.navAssist = true;
  MapStore store;
  WritePlayerOptions(store, o);
  // The size and the backing share one key, written as the size's name, a comma and 1 or 0.
  EXPECT_EQ(store.values[StorageKey::CaptionStyle], "large,0");
  EXPECT_EQ(store.values[StorageKey::Headphones], "off");
  LinesLog log;
  EXPECT_EQ(ReadPlayerOptions(store, &log), o);
  EXPECT_TRUE(log.lines.empty());
}

TEST(PlayerOptions, AnUnsetBrightnessIsNotWrittenSoTheCalibrationStaysOwed) {
  MapStore store;
  WritePlayerOptions(store, PlayerOptions{});
  EXPECT_FALSE(store.HasKey(StorageKey::Brightness));
  // The missing key is what keeps the calibration owed at the next start. A null log is accepted
  // here.
  EXPECT_FALSE(ReadPlayerOptions(store, nullptr).brightnessSet);
}

struct DamagedKey {
  const char* key;
  const char* text;
};

class PlayerOptionsDamaged : public ::testing::TestWithParam<DamagedKey> {};

TEST_P(PlayerOptionsDamaged, IsLoggedKeepsItsDefaultAndLeavesTheOthers) {
  PlayerOptions chosen;
  chosen.gamma = 1.5f;
  chosen.brightnessSet = true;
  chosen.comfort = true;
  chosen.captionSize = CaptionSize::Small;
  chosen.rumble = 0.5f;
  chosen.headphones = HeadphonesMode::On;
  chosen.navAssist = true;
  MapStore store;
  WritePlayerOptions(store, chosen);
  // The options are written whole first and then one key is overwritten, so anything else that
  // differs afterwards was caused by the damaged key.
  store.values[GetParam().key] = GetParam().text;
  LinesLog log;
  const PlayerOptions read = ReadPlayerOptions(store, &log);
  // Exactly one line: the damaged key is reported once, and the sound ones cause no message.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(std::string("\"") + GetParam().key + "\""), std::string::npos)
      << log.lines[0];
  EXPECT_NE(log.lines[0].find(GetParam().text), std::string::npos) << log.lines[0];
  // Putting the damaged option back to what was chosen makes the rest equal: nothing else moved.
  PlayerOptions expected = chosen;
  const PlayerOptions defaults;
  const std::string key = GetParam().key;
  // This key holds both the gamma and the fact that it was set, so damage to it also makes the
  // calibration owed again.
  if (key == StorageKey::Brightness) {
    expected.gamma = defaults.gamma;
    expected.brightnessSet = false;
  }
  if (key == StorageKey::Comfort) expected.comfort = defaults.comfort;
  // Both halves fall back together. The text "small" names a valid size but has no backing field,
  // and the size still returns to the default, so a half-readable value is not used in part.
  if (key == StorageKey::CaptionStyle) {
    expected.captionSize = defaults.captionSize;
    expected.captionBacking = defaults.captionBacking;
  }
  if (key == StorageKey::Rumble) expected.rumble = defaults.rumble;
  if (key == StorageKey::Headphones) expected.headphones = defaults.headphones;
  if (key == StorageKey::NavAssist) expected.navAssist = defaults.navAssist;
  EXPECT_EQ(read, expected);
  // Reading does not repair or remove the damaged text; only a write replaces it.
  EXPECT_EQ(store.values[GetParam().key], GetParam().text) << "the stored text is left as it is";
}

// Brightness and the caption style appear twice because they can fail in two ways: "nan" is no
// usable number while 9 is out of range, and "huge,1" has an unknown size while "small" lacks a
// field. The rumble of -0.1 lies just below the lowest value allowed.
INSTANTIATE_TEST_SUITE_P(Keys, PlayerOptionsDamaged,
                         ::testing::Values(DamagedKey{StorageKey::Brightness, "nan"},
                                           DamagedKey{StorageKey::Brightness, "9"},
                                           DamagedKey{StorageKey::Comfort, "yes"},
                                           DamagedKey{StorageKey::CaptionStyle, "huge,1"},
                                           DamagedKey{StorageKey::CaptionStyle, "small"},
                                           DamagedKey{StorageKey::Rumble, "-0.1"},
                                           DamagedKey{StorageKey::Headphones, "loud"},
                                           DamagedKey{StorageKey::NavAssist, ""}));

}  // namespace
}  // namespace hadal
