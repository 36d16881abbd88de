// The game scene as shipped: every sound of the cabin and the outside plays through the mixer's
// environment group and every piece of music through the music group, so that the menu's
// levels and the ending's silence reach them. The end screen's own music is the one sound
// outside both: it plays while both groups are silenced.
#include <gtest/gtest.h>

#include <set>

#include "game/events/MonsterModelTriggerScript.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

TEST(SceneSoundGroups, EveryGameSceneSoundIsInTheEnvironmentOrMusicGroup) {
  test::TestEngine t;
  t.world().LoadSceneNow("MainScene");
  t.Step(2);
  const std::set<std::string> music = {"PlayerCabinProps/PlayerEventManager/FirstMusic",
                                       "Cabin/Sounds/MonsterAttackMusic"};
  const auto* ending =
      t.world().Find("MonsterModelTrigger")->GetComponent<MonsterModelTriggerScript>();
  ASSERT_NE(ending, nullptr);
  ASSERT_TRUE(ending->FinalMusic);
  int sources = 0;
  for (const auto& o : t.world().objects()) {
    for (const AudioSource* s : o->GetComponents<AudioSource>()) {
      ++sources;
      const std::string path = o->path();
      if (s == ending->FinalMusic.get()) {
        EXPECT_EQ(s->group, "") << path;
      } else if (music.count(path)) {
        EXPECT_EQ(s->group, "Music") << path;
      } else {
        EXPECT_EQ(s->group, "Environment") << path;
      }
    }
  }
  EXPECT_GT(sources, 30);
}

}  // namespace
}  // namespace hadal
