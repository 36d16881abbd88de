// A small cabin for the player's tests: the body with its camera, the panels, the note, the
// terminal and the creature's trigger, all found by the names the game looks for. Tests step
// it through a headless engine and drive the buttons through the scripted input device.
#pragma once

#include <string>

#include "game/core/SaveLoadManagerScript.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace hadal::test {

// The camera's look and interaction, left out by tests of the body or the opening alone.
inline const char* kCabinView = R"(
        {"type": "Camera", "fieldOfView": 60},
        {"type": "MyMouseLook", "mycont": "Player"},
        {"type": "InteractScript", "ExitPrompt": "ExitPrompt", "Cursor": "Cursor",
         "goToMenuFadeOut": "MenuFade", "InteractDistance": 2, "InteractLayers": [0]})";

// Pieces of scene text the tests add to the cabin.
inline std::string CabinSceneJson(const std::string& extraObjects = "",
                                  const std::string& eventFields = R"("FirstPauseSpeed": 100)",
                                  bool withView = true) {
  return R"({"objects": [
    {"name": "Player", "components": [
      {"type": "MyCharacterControllerScript", "exitPrompt": "ExitPrompt"}],
     "children": [
      {"name": "PlayerCamera", "position": [0, 0.6, 0], "components": [)" +
         std::string(withView ? kCabinView : "") + R"(]}]},
    {"name": "PlayerEventManager", "components": [
      {"type": "PlayerEventScript", "Tutorial": "Tutorial", )" +
         eventFields + R"(}]},
    {"name": "MapCanvas", "components": [{"type": "UIGroup", "alpha": 0}]},
    {"name": "BriefingCanvas", "components": [{"type": "UIGroup", "alpha": 0}]},
    {"name": "ExitPrompt", "components": [{"type": "UIGroup", "alpha": 0}]},
    {"name": "Cursor", "components": [{"type": "UIGroup", "alpha": 0}]},
    {"name": "Tutorial", "components": [{"type": "UIGroup", "alpha": 0}]},
    {"name": "MenuFade", "active": false, "components": [
      {"type": "UIGroup", "alpha": 0}, {"type": "FadeOutCanvas"}]},
    {"name": "Note", "tag": "InteractiveObject", "position": [0, 0.6, 5], "components": [
      {"type": "NoteScript", "Group": "NotePanel"}]},
    {"name": "NotePanel", "components": [{"type": "UIGroup", "alpha": 0}]},
    {"name": "TerminalCanvas", "components": [{"type": "TerminalScript"}]},
    {"name": "MonsterModelTrigger", "components": [
      {"type": "MonsterModelTriggerScript", "AttackDelayTimer": 1000}]},
    {"name": "MainControlsMobile"})" +
         extraObjects + R"(
  ]})";
}

// The cabin opened in a headless engine, with the buttons at hand.
class Cabin {
 public:
  explicit Cabin(const std::string& extraObjects = "",
                 const std::string& eventFields = R"("FirstPauseSpeed": 100)",
                 float frameTime = 1.0f / 60.0f, bool withView = true)
      : t(frameTime) {
    t.Open("Cabin", CabinSceneJson(extraObjects, eventFields, withView));
  }

  World& world() { return t.world(); }
  InputService& input() { return t.input(); }
  SceneObject& Get(const char* name) {
    SceneObject* o = world().FindIncludingInactive(name);
    if (!o) throw std::runtime_error(std::string("no object ") + name);
    return *o;
  }
  template <class T>
  T& Comp(const char* name) {
    T* c = Get(name).GetComponent<T>();
    if (!c) throw std::runtime_error(std::string("no component on ") + name);
    return *c;
  }
  float Alpha(const char* name) { return Comp<UIGroup>(name).alpha; }

  void Step(int frames = 1) { t.Step(frames); }
  // One frame with the actions down, then they go up again (seen on the next frame).
  void Tap(std::initializer_list<const char*> actions) {
    for (const char* a : actions) input().ScriptSetButton(a, true);
    Step();
    for (const char* a : actions) input().ScriptSetButton(a, false);
  }
  void Tap(const char* action) { Tap({action}); }
  void Down(const char* action) { input().ScriptSetButton(action, true); }
  void Up(const char* action) { input().ScriptSetButton(action, false); }

  TestEngine t;
};

}  // namespace hadal::test
