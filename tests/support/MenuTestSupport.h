// A small menu for the front end's tests: the controller with every control of the settings
// page, the menu music template and the mount's caches reset between tests.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/HeadlessApplication.h"
#include "game/core/AndroidMounter.h"
#include "game/core/PersistScript.h"
#include "game/frontend/FadeMasterVolume.h"
#include "game/frontend/LoadingScreenText.h"
#include "game/frontend/MenuControllerScript.h"
#include "game/frontend/MenuMusicScript.h"
#include "platform/Audio.h"
#include "support/TestEngine.h"

namespace hadal::test {

// The controller's fields name objects by path from the root, so "Page/Vol" is the child Vol of
// Page, and renaming an object here means changing its path in the controller too. ClickSound
// names Menu itself, whose AudioSource holds the click. Page starts at alpha 0 and not
// interactable, and Loading starts inactive.
inline const char* kSmallMenu = R"({"objects": [
  {"name": "Menu", "components": [
    {"type": "MenuControllerScript", "menuButtonsWrapper": "Buttons", "settingsButton": "Buttons/Settings",
     "loadingScreen": "Loading", "MusicTemplate": "MenuMusic", "Mixer": "GameMixer",
     "PersistTemplate": "PersistTemplate", "SettingsCanvas": "Page",
     "VsyncButton": "Page/Vsync", "FullscreenButton": "Page/Full", "ResolutionText": "Page/Res",
     "SensitivitySlider": "Page/Sens", "SensitivityText": "Page/SensText",
     "VolumeSlider": "Page/Vol", "VolumeText": "Page/VolText", "InvertButton": "Page/Invert",
     "FovSlider": "Page/Fov", "FovText": "Page/FovText", "ClickSound": "Menu",
     "RenderScaleButton": "Page/Scale",
     "ContinueButton": "Buttons/Continue", "LinksFile": ""},
    {"type": "AudioSource", "clip": "ButtonClick", "spatial": false},
    {"type": "MenuNavigation", "firstMenuButton": "Buttons/New"}]},
  {"name": "Buttons", "children": [
    {"name": "New", "components": [{"type": "Button"}]},
    {"name": "Continue", "components": [{"type": "Button"}]},
    {"name": "Settings", "components": [{"type": "Button"}]}]},
  {"name": "Page", "components": [{"type": "UIGroup", "alpha": 0, "interactable": false}], "children": [
    {"name": "Vsync", "components": [{"type": "TextElement", "text": "off"}]},
    {"name": "Full", "components": [{"type": "TextElement", "text": "off"}]},
    {"name": "Res", "components": [{"type": "TextElement"}]},
    {"name": "Sens", "components": [{"type": "Slider", "minValue": 0.1, "maxValue": 10},
                                    {"type": "SliderSensitivity"}]},
    {"name": "SensText", "components": [{"type": "TextElement"}]},
    {"name": "Vol", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1}]},
    {"name": "VolText", "components": [{"type": "TextElement"}]},
    {"name": "Invert", "components": [{"type": "TextElement", "text": "off"}]},
    {"name": "Fov", "components": [{"type": "Slider", "minValue": 50, "maxValue": 100, "wholeNumbers": true}]},
    {"name": "FovText", "components": [{"type": "TextElement"}]},
    {"name": "Scale", "components": [{"type": "TextElement", "text": "50%"}]}]},
  {"name": "Input", "components": [{"type": "UIInputModule"}]},
  {"name": "Loading", "active": false, "components": [{"type": "UIGroup", "alpha": 0}]}
]})";

// Full-screen modes chosen by the test.
class ModesApp : public HeadlessApplication {
 public:
  // Empty until a test fills it. FullScreenModes returns a copy, so a list already fetched doesn't
  // follow later changes here.
  std::vector<DisplayMode> modes;
  std::vector<DisplayMode> FullScreenModes() const override { return modes; }
};

// A plain class and not a GoogleTest fixture, so a test makes its own, calls Open, and only then
// reaches components through the accessors.
class MenuFixture {
 public:
  // The empty folder name makes TestEngine use a temporary one of its own, so preferences saved in
  // one test don't reach the next.
  explicit MenuFixture(const EngineBackends& backends = {}) : t(1.0f / 60, "", backends) {}

  void Open(const std::string& scene = kSmallMenu) {
    // Both scenes are registered before the menu opens, so loading either by name from the menu
    // finds a small scene to open.
    t.world().scenes().AddSceneText("IntroScene", R"({"objects": [{"name": "Intro"}]})");
    t.world().scenes().AddSceneText("MainScene", R"({"objects": [{"name": "Game"}]})");
    t.Open("Menu", scene);
    // One frame has already run when Open returns; a test that counts frames starts after it.
    t.Step();
  }
  MenuControllerScript& menu() { return Comp<MenuControllerScript>("Menu"); }
  // kSmallMenu has no object called PERSIST, so this throws until one exists in the world.
  PersistScript& persist() { return Comp<PersistScript>("PERSIST"); }
  TextElement& Text(const char* path) { return Comp<TextElement>(path); }
  Slider& SliderAt(const char* path) { return Comp<Slider>(path); }
  IApplicationBackend& app() { return *t.engine().backends().app; }
  // What only the headless application keeps: the addresses asked for.
  HeadlessApplication& headlessApp() { return dynamic_cast<HeadlessApplication&>(app()); }
  IAudio& audio() { return *t.engine().services().audio; }
  // The value comes back through db, which starts at 0; a name that GetFloat leaves unwritten
  // therefore reads as 0.
  float Level(const char* name) {
    float db = 0;
    audio().GetMixer("GameMixer")->GetFloat(name, db);
    return db;
  }
  // The search includes inactive objects because Loading starts that way. A wrong path or a
  // missing component throws with the path in the message, so the test fails there instead of
  // following a null pointer.
  template <class T>
  T& Comp(const char* path) {
    SceneObject* o = t.world().FindIncludingInactive(path);
    if (!o) throw std::runtime_error(std::string("no object ") + path);
    T* c = o->GetComponent<T>();
    if (!c) throw std::runtime_error(std::string("no component on ") + path);
    return *c;
  }

  // Owns the engine, so references given out by the accessors must not outlive the fixture.
  TestEngine t;
};

}  // namespace hadal::test
