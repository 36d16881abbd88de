// The scene files hold every object, tag and component that game code looks up by name. A
// look-up that finds nothing is not an error at run time (the component simply does without),
// so a renamed object or a forgotten template would go unnoticed until someone plays that part.
// This opens each real scene file, lets the creation steps run (templates and objects made at
// creation count), and checks the table below against it.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WorldControl.h"
#include "game/common/FadeInCanvasGroup.h"
#include "game/common/GameNames.h"
#include "game/core/PersistScript.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/mission/NodeManagerScript.h"
#include "game/mission/TerminalScript.h"
#include "game/player/InteractScript.h"
#include "game/player/MyCharacterControllerScript.h"
#include "game/player/MyMouseLook.h"
#include "game/player/NoteScript.h"
#include "game/player/PlayerEventScript.h"
#include "game/player/PlayerHealthScript.h"
#include "game/sub/MainComputerController.h"
#include "game/sub/SubController.h"
#include "platform/ui/UIGroup.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

// One look-up: the scene, the object's name, and the component the caller takes from it
// (nullptr when it only wants the object).
struct ObjectLookup {
  const char* scene;
  const char* object;
  const char* component;
};

// What game code finds by name. Add a row with every new look-up.
const std::vector<ObjectLookup> kObjectLookups = {
    {SceneName::Main, ObjectName::GameManager, SaveLoadManagerScript::kTypeName},
    {SceneName::Main, ObjectName::Persist, PersistScript::kTypeName},
    {SceneName::Main, ObjectName::CheckpointPrompt, FadeInCanvasGroup::kTypeName},
    {SceneName::Main, ObjectName::FakeSub, SubController::kTypeName},
    {SceneName::Main, ObjectName::SubCenter, nullptr},
    {SceneName::Main, ObjectName::MainComputer, MainComputerController::kTypeName},
    {SceneName::Main, ObjectName::NodeManager, NodeManagerScript::kTypeName},
    {SceneName::Main, ObjectName::PlayerCamera, MyMouseLook::kTypeName},
    {SceneName::Main, ObjectName::PlayerCamera, InteractScript::kTypeName},
    {SceneName::Main, ObjectName::PlayerEventManager, PlayerEventScript::kTypeName},
    {SceneName::Main, ObjectName::Player, MyCharacterControllerScript::kTypeName},
    {SceneName::Main, ObjectName::Player, PlayerHealthScript::kTypeName},
    {SceneName::Main, ObjectName::Note, NoteScript::kTypeName},
    {SceneName::Main, ObjectName::TerminalCanvas, TerminalScript::kTypeName},
    {SceneName::Main, ObjectName::MapCanvas, UIGroup::kTypeName},
    {SceneName::Main, ObjectName::BriefingCanvas, UIGroup::kTypeName},
    {SceneName::Main, ObjectName::MonsterModelTrigger, MonsterModelTriggerScript::kTypeName},
    {SceneName::Main, ObjectName::MainControlsMobile, nullptr},
    {SceneName::Main, ObjectName::FirstFade, FadeInCanvasGroup::kTypeName},
    {SceneName::Main, ObjectName::DeadScreen, nullptr},
    {SceneName::Main, ObjectName::NodeMarkersWrapper, nullptr},
};

// Tags that game code compares objects against, by the scene that must carry them.
const std::vector<std::pair<const char*, const char*>> kTagLookups = {
    {SceneName::Main, TagName::FakeSub}, {SceneName::Main, TagName::InteractiveObject},
    {SceneName::Main, TagName::Node},    {SceneName::Main, TagName::NodeMarker},
    {SceneName::Main, TagName::Player},
};

// Look-ups whose scene content has not been authored yet. The check names them on every run
// instead of failing; once the content is there it says so, and the row here should go.
const std::set<std::pair<std::string, std::string>> kKnownMissing = {};

bool HasComponent(const SceneObject& o, const char* typeName) {
  const ComponentType* type = ComponentRegistry::Instance().find(typeName);
  if (!type) return false;
  for (const auto& c : o.components())
    if (!c->destroyed() && type->matches(*c)) return true;
  return false;
}

bool AnyObjectTagged(const World& world, const std::string& tag) {
  for (const auto& o : world.objects())
    if (!o->destroyed() && o->tag() == tag) return true;
  return false;
}

std::vector<std::string> ScenesInTables() {
  std::set<std::string> scenes;
  for (const auto& l : kObjectLookups) scenes.insert(l.scene);
  for (const auto& [scene, tag] : kTagLookups) scenes.insert(scene);
  return {scenes.begin(), scenes.end()};
}

TEST(SceneLookupTest, EverythingGameCodeFindsByNameIsInItsSceneFile) {
  for (const std::string& scene : ScenesInTables()) {
    SCOPED_TRACE(scene);
    test::TestEngine t;
    WorldControl(t.world()).LoadSceneNow(scene);
    ASSERT_EQ(t.world().activeSceneName(), scene) << "the scene file does not load";

    for (const ObjectLookup& l : kObjectLookups) {
      if (l.scene != scene) continue;
      const SceneObject* o = t.world().FindIncludingInactive(l.object);
      const bool found = o && (!l.component || HasComponent(*o, l.component));
      const std::string what =
          std::string(l.object) + (l.component ? std::string(" with ") + l.component : "");
      if (kKnownMissing.count({scene, l.object})) {
        std::cout << "[scene check] " << scene << ": " << what
                  << (found ? " is there now: drop it from the known-missing list"
                            : " is not authored yet (known missing)")
                  << "\n";
        continue;
      }
      EXPECT_TRUE(found) << scene << " has no " << what;
    }
    for (const auto& [tagScene, tag] : kTagLookups) {
      if (tagScene != scene) continue;
      EXPECT_TRUE(AnyObjectTagged(t.world(), tag)) << "no object tagged " << tag;
    }
  }
}

// The known-missing list names only rows of the table, so it cannot hide a typo of its own.
TEST(SceneLookupTest, KnownMissingEntriesAreLookUpsOfTheTable) {
  for (const auto& [scene, object] : kKnownMissing) {
    bool inTable = false;
    for (const ObjectLookup& l : kObjectLookups)
      inTable = inTable || (scene == l.scene && object == l.object);
    EXPECT_TRUE(inTable) << scene << "/" << object;
  }
}

}  // namespace
}  // namespace hadal
