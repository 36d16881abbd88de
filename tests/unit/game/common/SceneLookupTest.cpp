// The scene files hold every object, tag and component that game code looks up by name. A
// look-up that finds nothing is not an error at run time (the component simply does without),
// so a renamed object or a forgotten template would go unnoticed until someone plays that part.
// This opens each real scene file, lets the creation steps run (templates and objects made at
// creation count), and checks the table below against it. The table itself is checked against
// the names header, read as text: a name added there without a row here fails, so no look-up can
// join the game unchecked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WorldControl.h"
#include "game/common/FadeInCanvasGroup.h"
#include "game/common/GameNames.h"
#include "game/core/PersistScript.h"
#include "game/core/SaveLoadManagerScript.h"
#include "game/events/MonsterModelTriggerScript.h"
#include "game/frontend/MenuMusicScript.h"
#include "game/mission/NodeManagerScript.h"
#include "game/mission/TerminalScript.h"
#include "game/player/InteractScript.h"
#include "game/player/MyCharacterControllerScript.h"
#include "game/player/MyMouseLook.h"
#include "game/player/NoteScript.h"
#include "game/player/PlayerEventScript.h"
#include "game/player/PlayerHealthScript.h"
#include "game/sub/MainComputerController.h"
#include "game/sub/OxIndicatorScript.h"
#include "game/sub/SubController.h"
#include "game/sub/SubEffectsScript.h"
#include "platform/Value.h"
#include "platform/render/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextElement.h"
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
    {SceneName::Main, ObjectName::OxygenIndicator, OxIndicatorScript::kTypeName},
    {SceneName::Main, ObjectName::SubEffects, SubEffectsScript::kTypeName},
    {SceneName::Main, ObjectName::MapBG, RectTransform::kTypeName},
    {SceneName::Main, ObjectName::MapCoorsText, TextElement::kTypeName},
    // The menu makes its music player from a template on its first frame and names it so.
    {SceneName::Menu, ObjectName::Music, MenuMusicScript::kTypeName},
};

// Tags that game code compares objects against, by the scene that must carry them.
const std::vector<std::pair<const char*, const char*>> kTagLookups = {
    {SceneName::Main, TagName::FakeSub}, {SceneName::Main, TagName::InteractiveObject},
    {SceneName::Main, TagName::Node},    {SceneName::Main, TagName::NodeMarker},
    {SceneName::Main, TagName::Player},
};

// Animation clips that game code sets off, by the scene whose animators must have them.
const std::vector<std::pair<const char*, const char*>> kClipLookups = {
    {SceneName::Main, ClipName::Push},
};

// Layers that game code gives a meaning, by the scene that must have objects on them.
const std::vector<std::pair<const char*, int>> kLayerLookups = {
    {SceneName::Main, LayerName::Deadly},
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

bool AnyAnimatorWithClip(const World& world, const std::string& clip) {
  for (const auto& o : world.objects())
    if (const Animator* a = o->destroyed() ? nullptr : o->GetComponent<Animator>())
      for (const AnimationClip& c : a->clips)
        if (c.name == clip) return true;
  return false;
}

bool AnyObjectOnLayer(const World& world, int layer) {
  for (const auto& o : world.objects())
    if (!o->destroyed() && o->layer() == layer) return true;
  return false;
}

// The string constants of one namespace of the names header, by constant name, read from the
// header's text so that the check sees what was written there, not what this file remembers.
std::map<std::string, std::string> NamesIn(const std::string& header, const std::string& space) {
  std::ifstream in(header);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const std::string open = "namespace " + space + " {";
  const auto start = all.find(open);
  if (start == std::string::npos) return {};
  const auto end = all.find("}  // namespace " + space, start);
  const std::string body = all.substr(start, end - start);
  static const std::regex constant(
      R"re(constexpr\s+(?:const\s+char\*|int)\s+(\w+)\s*=\s*"?([^";]*)"?;)re");
  std::map<std::string, std::string> names;
  for (std::sregex_iterator i(body.begin(), body.end(), constant), e; i != e; ++i)
    names[(*i)[1]] = (*i)[2];
  return names;
}

const std::string kNamesHeader = HADAL_TEST_GAME_NAMES_HEADER;

std::vector<std::string> ScenesInTables() {
  std::set<std::string> scenes;
  for (const auto& l : kObjectLookups) scenes.insert(l.scene);
  for (const auto& [scene, tag] : kTagLookups) scenes.insert(scene);
  for (const auto& [scene, layer] : kLayerLookups) scenes.insert(scene);
  for (const auto& [scene, clip] : kClipLookups) scenes.insert(scene);
  return {scenes.begin(), scenes.end()};
}

TEST(SceneLookupTest, EverythingGameCodeFindsByNameIsInItsSceneFile) {
  for (const std::string& scene : ScenesInTables()) {
    SCOPED_TRACE(scene);
    test::TestEngine t;
    WorldControl(t.world()).LoadSceneNow(scene);
    ASSERT_EQ(t.world().activeSceneName(), scene) << "the scene file does not load";
    t.Step();  // what a scene makes on its first frame counts too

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
    for (const auto& [layerScene, layer] : kLayerLookups) {
      if (layerScene != scene) continue;
      EXPECT_TRUE(AnyObjectOnLayer(t.world(), layer)) << "nothing on layer " << layer;
    }
    for (const auto& [clipScene, clip] : kClipLookups) {
      if (clipScene != scene) continue;
      EXPECT_TRUE(AnyAnimatorWithClip(t.world(), clip)) << "no animator has a clip " << clip;
    }
  }
}

// Every name in the header has a row above, so a look-up added there is checked against the
// scenes from its first day. An empty reading means the header moved or changed its layout,
// which would otherwise make this check pass by seeing nothing.
TEST(SceneLookupTest, EveryNameOfTheNamesHeaderHasARow) {
  const auto objects = NamesIn(kNamesHeader, "ObjectName");
  const auto tags = NamesIn(kNamesHeader, "TagName");
  const auto layers = NamesIn(kNamesHeader, "LayerName");
  const auto clips = NamesIn(kNamesHeader, "ClipName");
  ASSERT_FALSE(objects.empty()) << "no object names read from " << kNamesHeader;
  ASSERT_FALSE(tags.empty()) << "no tag names read from " << kNamesHeader;
  ASSERT_FALSE(layers.empty()) << "no layers read from " << kNamesHeader;
  ASSERT_FALSE(clips.empty()) << "no clip names read from " << kNamesHeader;
  for (const auto& [constant, name] : objects) {
    bool row = false;
    for (const ObjectLookup& l : kObjectLookups) row = row || name == l.object;
    EXPECT_TRUE(row) << "ObjectName::" << constant << " (\"" << name << "\") has no row";
  }
  for (const auto& [constant, name] : tags) {
    bool row = false;
    for (const auto& [scene, tag] : kTagLookups) row = row || name == tag;
    EXPECT_TRUE(row) << "TagName::" << constant << " (\"" << name << "\") has no row";
  }
  for (const auto& [constant, name] : clips) {
    bool row = false;
    for (const auto& [scene, clip] : kClipLookups) row = row || name == clip;
    EXPECT_TRUE(row) << "ClipName::" << constant << " (\"" << name << "\") has no row";
  }
  for (const auto& [constant, number] : layers) {
    bool row = false;
    for (const auto& [scene, layer] : kLayerLookups) row = row || number == std::to_string(layer);
    EXPECT_TRUE(row) << "LayerName::" << constant << " (" << number << ") has no row";
  }
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names that live in the other data files: every action in the bindings file, every scene a
// scene file of its own, every mixer level and group in the game's mixer.
TEST(SceneLookupTest, EveryActionSceneAndMixerNameOfTheHeaderIsInTheData) {
  const std::string assets = HADAL_TEST_ASSET_DIR;
  const Value bindings = ParseJson(FileText(assets + "/input/bindings.json"));
  const Value* actions = bindings.find("actions");
  ASSERT_NE(actions, nullptr);
  const auto actionNames = NamesIn(kNamesHeader, "ActionName");
  ASSERT_FALSE(actionNames.empty());
  for (const auto& [constant, name] : actionNames)
    EXPECT_NE(actions->find(name), nullptr) << "ActionName::" << constant << " (" << name << ")";
  const auto sceneNames = NamesIn(kNamesHeader, "SceneName");
  ASSERT_FALSE(sceneNames.empty());
  for (const auto& [constant, name] : sceneNames)
    EXPECT_TRUE(std::filesystem::exists(assets + "/scenes/" + name + ".json"))
        << "SceneName::" << constant << " (" << name << ")";
  const std::string mixer = FileText(assets + "/audio/mixers/GameMixer.json");
  const auto mixerNames = NamesIn(kNamesHeader, "MixerName");
  ASSERT_FALSE(mixerNames.empty());
  for (const auto& [constant, name] : mixerNames)
    EXPECT_NE(mixer.find("\"" + name + "\""), std::string::npos)
        << "MixerName::" << constant << " (" << name << ")";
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
