// The game scene as shipped. Every save object keeps a key of its own, so that one record
// never lands on another's component (two triggers on one object would share it). Every sound of
// the cabin and the outside plays through the mixer's environment group and every piece of music
// through the music group, so that the menu's levels and the ending's silence reach them. The end
// screen's own music is the one sound outside both: it plays while both groups are silenced.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/WorldControl.h"
#include "game/core/ISaveObject.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

TEST(SceneSoundGroups, EveryGameSceneSoundIsInTheEnvironmentOrMusicGroup) {
  test::TestEngine t;
  WorldControl(t.world()).LoadSceneNow("MainScene");
  t.Step(2);
  const std::set<std::string> music = {"PlayerCabinProps/PlayerEventManager/FirstMusic",
                                       "Cabin/Sounds/MonsterAttackMusic"};
  const auto* ending =
      t.world().FindActive("MonsterModelTrigger")->GetComponent<MonsterModelTriggerScript>();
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

TEST(GameSceneSaveObjects, EachHasAKeyOfItsOwn) {
  test::TestEngine t;
  WorldControl(t.world()).LoadSceneNow("MainScene");
  t.Step(2);
  std::map<std::string, std::string> owners;
  int count = 0;
  for (Component* c : t.world().AllActiveComponents()) {
    auto* s = dynamic_cast<ISaveObject*>(c);
    if (!s) continue;
    ++count;
    const auto [it, fresh] = owners.emplace(s->MyID(), c->object().path());
    EXPECT_TRUE(fresh) << s->MyID() << " on " << c->object().path() << " and " << it->second;
  }
  EXPECT_GT(count, 12) << "the route's triggers are save objects";
}

}  // namespace
}  // namespace hadal
