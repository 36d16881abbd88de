// The settings line, as the main menu reads it at every start: any stored line either fills the
// look settings or stops at the first bad field (logged), never crashes the menu, and never
// leaves a look setting the page could not have set (a nan sensitivity froze the view).
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/SceneStore.h"
#include "engine/core/WorldControl.h"
#include "game/core/AndroidMounter.h"
#include "game/core/PersistScript.h"
#include "game/frontend/MenuControllerScript.h"
#include "platform/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<hadal::Engine> engine;
  static hadal::MenuControllerScript* menu = nullptr;
  static hadal::PersistScript* persist = nullptr;
  if (!engine) {
    engine = hadal::fuzz::MakeEngine();
    engine->world().scenes().AddSceneText("FuzzMenu", R"({"objects": [
      {"name": "PERSIST", "components": [{"type": "PersistScript"}]},
      {"name": "Menu", "components": [{"type": "MenuControllerScript", "Persist": "PERSIST"}]}]})");
    hadal::WorldControl(engine->world()).LoadSceneNow("FuzzMenu");
    menu = engine->world().FindActive("Menu")->GetComponent<hadal::MenuControllerScript>();
    persist = engine->world().FindActive("PERSIST")->GetComponent<hadal::PersistScript>();
    if (!menu || !persist) std::abort();
  }
  hadal::AndroidMounter::cachedSettings = std::string(hadal::fuzz::Text(data, size));
  // Each run starts from the defaults, so what the check below sees came from this line.
  persist->sensitivity = 1;
  persist->fov = 65;
  menu->LoadSettings();
  using Menu = hadal::MenuControllerScript;
  if (!std::isfinite(persist->sensitivity) || persist->sensitivity < Menu::MIN_SENSITIVITY ||
      persist->sensitivity > Menu::MAX_SENSITIVITY || persist->fov < Menu::MIN_FOV ||
      persist->fov > Menu::MAX_FOV)
    std::abort();
  (void)menu->SettingsLineFromPage();
  engine->log().TakeRecent();
  return 0;
}
