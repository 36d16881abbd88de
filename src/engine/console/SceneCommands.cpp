// Scenes and frames: load SCENE, step [N], scene.
#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/core/SceneStore.h"
#include "platform/World.h"

namespace hadal::commands {

Value Load(Console& console, const Words& a) {
  Engine& e = console.engine();
  if (!e.world().scenes().HasScene(a[1])) throw ConsoleError("no scene named \"" + a[1] + "\"");
  e.world().LoadScene(a[1]);
  e.RunFrame();
  // A scene file that cannot be built leaves the old scene open and says why in the log.
  if (e.world().activeSceneName() != a[1])
    throw ConsoleError("scene \"" + a[1] + "\" did not load (see log)");
  return Value(Value::Object{{"scene", e.world().activeSceneName()}});
}

Value Step(Console& console, const Words& a) {
  const int n = a.size() > 1 ? ParseCount(a[1], "N") : 1;
  console.StepFrames(n);
  return Value(Value::Object{{"frames", n}});
}

Value Scene(Console& console, const Words&) {
  World& w = console.engine().world();
  return Value(Value::Object{{"scene", w.activeSceneName()}, {"index", w.activeSceneIndex()}});
}

}  // namespace hadal::commands
