// The console's `aim TARGET`: turns the player's view, as a hand on the mouse would, so that
// the view's centre ray (the one the interaction casts) meets the centre of TARGET's collider.
// End-to-end scripts use it with `hold Use N` to work the cabin's buttons.
//
// The view is whatever component in the scene implements IAimableView; the engine knows no
// game class by name.
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "platform/AimableView.h"
#include "platform/Physics.h"
#include "platform/physics/Collider.h"

namespace hadal::commands {
namespace {

Value ToValue(Vec3 v) {
  return Value::Array{Value(double{v.x}), Value(double{v.y}), Value(double{v.z})};
}

}  // namespace

Value Aim(Console& console, const Words& a) {
  Engine& engine = console.engine();
  SceneObject& target = console.ResolveTarget(a[1]);
  const Collider* collider = target.GetComponent<Collider>();
  if (!collider) throw ConsoleError("\"" + target.path() + "\" has no collider to aim at");
  IAimableView* view = engine.world().FindActiveObjectOfType<IAimableView>();
  if (!view) throw ConsoleError("nothing to aim: the scene has no first-person view");
  const Vec3 centre = target.transform().TransformPoint(collider->center);
  view->AimAt(centre);
  Value::Object answer{{"target", target.path()}, {"point", ToValue(centre)}};
  // What the centre ray now meets first, on any layer: tells a script that something stands
  // in the way (the aim itself does not check).
  if (IPhysics* physics = engine.services().physics) {
    const auto hit = physics->Raycast(view->viewOrigin(), view->viewDirection(), 1000,
                                      LayerMask::Everything(), QueryTriggers::Ignore);
    answer.emplace_back("sees", hit && hit->object ? Value(hit->object->path()) : Value());
  }
  return answer;
}

}  // namespace hadal::commands
