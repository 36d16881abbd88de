// Scene files and templates: any text either builds or is one logged error, and the world
// goes on either way. Each input is tried as a scene and as a template placed by a scene.
#include "FuzzSupport.h"
#include "engine/core/SceneStore.h"
#include "engine/core/WorldControl.h"
#include "platform/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<hadal::Engine> engine;
  static int runs = 0;
  // Scenes may leave persistent objects behind: start afresh now and then.
  if (!engine || ++runs % 2000 == 0) {
    engine.reset();
    engine = hadal::fuzz::MakeEngine();
  }
  hadal::World& world = engine->world();
  const std::string text(hadal::fuzz::Text(data, size));
  world.scenes().AddSceneText("FuzzScene", text);
  hadal::WorldControl(world).LoadSceneNow("FuzzScene");
  world.scenes().AddTemplateText("FuzzTemplate", text);
  world.scenes().AddSceneText("FuzzPlaced", R"({"objects": [{"template": "FuzzTemplate"}]})");
  hadal::WorldControl(world).LoadSceneNow("FuzzPlaced");
  engine->log().TakeRecent();
  return 0;
}
