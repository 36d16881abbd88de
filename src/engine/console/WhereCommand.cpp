// The console's `where TARGET`: where a UI element lies on the screen, in the pixels that
// `physical pointer` and the window's clicks use (from the bottom-left corner). Tests that
// press a button through real input events (a click in the browser, a finger in the window)
// find it with this at whatever size the screen has, and check what a layout keeps on screen.
#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/ui/UiLayout.h"

namespace hadal::commands {

Value Where(Console& console, const Words& a) {
  SceneObject& target = console.ResolveTarget(a[1]);
  const World& world = console.engine().world();
  const auto placed = UiLayout::ScreenRectOf(world, target);
  if (!placed)
    throw ConsoleError("\"" + target.path() + "\" is not laid out on an active screen canvas");
  const UiRect& r = placed->rect;
  const Vec2 screen = UiLayout::ScreenOf(world);
  auto num = [](float v) { return Value(double{v}); };
  return Value(Value::Object{
      {"target", target.path()},
      {"rect", Value::Array{num(r.x), num(r.y), num(r.x + r.width), num(r.y + r.height)}},
      {"center", Value::Array{num(r.center().x), num(r.center().y)}},
      {"screen", Value::Array{num(screen.x), num(screen.y)}},
      {"alpha", num(placed->alpha)},
      {"interactable", placed->interactable}});
}

}  // namespace hadal::commands
