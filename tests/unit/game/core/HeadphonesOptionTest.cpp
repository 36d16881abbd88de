// The headphones option reaching the sound device: the choice stored at boot is asked of the
// device as the game starts, and a change the options page applies is asked at once.
#include <gtest/gtest.h>

#include "game/common/GameNames.h"
#include "game/common/PlayerOptions.h"
#include "platform/PreferenceStore.h"
#include "support/CaseName.h"
#include "support/MountedGame.h"

namespace hadal {
namespace {

// Follows the headphones choice to the HRTF request that the audio diagnostics report, which Asked
// reads. One test stores a choice with a first engine and boots a second on the same folder, as a
// restart would. The other changes the options in force while the game runs and raises OnChanged
// to have them applied.
HrtfRequest Asked(test::TestEngine& t) {
  return t.engine().diagnostics().audio->HrtfState().asked;
}

struct StoredCase {
  const char* name;
  const char* stored;  // nullptr: no key
  HrtfRequest asked;
};

class HeadphonesAtBoot : public ::testing::TestWithParam<StoredCase> {};

TEST_P(HeadphonesAtBoot, TheStoredChoiceIsAskedOfTheDevice) {
  test::TempDir dir;
  {
    test::TestEngine first(1.0f / 60, dir.path);
    if (GetParam().stored) {
      first.engine().services().prefs->SetString(StorageKey::Headphones, GetParam().stored);
      // Without Save the value would go with this engine, and the second one would find no key.
      first.engine().services().prefs->Save();
    }
  }
  test::TestEngine t(1.0f / 60, dir.path);
  test::BootThroughMount(t, R"({"objects": []})");
  EXPECT_EQ(Asked(t), GetParam().asked);
}

// The damaged row holds a word that is neither on nor off, and it must end in Auto just as a
// missing key does.
INSTANTIATE_TEST_SUITE_P(Stored, HeadphonesAtBoot,
                         ::testing::Values(StoredCase{"none", nullptr, HrtfRequest::Auto},
                                           StoredCase{"on", "on", HrtfRequest::On},
                                           StoredCase{"off", "off", HrtfRequest::Off},
                                           StoredCase{"damaged", "loud", HrtfRequest::Auto}),
                         test::NamedBy<&StoredCase::name>());

TEST(HeadphonesOption, AChangeAppliedOnThePageIsAskedAtOnceAndHoldsAcrossScenes) {
  test::TestEngine t;
  test::BootThroughMount(t, R"({"objects": []})");
  ASSERT_EQ(Asked(t), HrtfRequest::Auto);
  OptionsInForce::current.headphones = HeadphonesMode::On;
  EXPECT_EQ(Asked(t), HrtfRequest::Auto) << "nothing is asked before the page says it applied";
  OptionsInForce::OnChanged.Raise();
  EXPECT_EQ(Asked(t), HrtfRequest::On);
  t.world().LoadScene("MainScene");
  t.Step();
  // Off, because On is already asked: only a different value shows that the change is still heard
  // after the scene load.
  OptionsInForce::current.headphones = HeadphonesMode::Off;
  OptionsInForce::OnChanged.Raise();
  EXPECT_EQ(Asked(t), HrtfRequest::Off) << "the mount, and the option with it, outlive the menu";
}

}  // namespace
}  // namespace hadal
