// The application's side that a player meets outside the game:
//   interrupt        what a hidden page or a browser that takes the pointer lock away does:
//                    the game is interrupted from outside, and answers on the next frame
//   pointer [is locked|free]   whether the pointer is locked to the view and whether it is
//                    shown; with "is", an error unless it is so
#include <string>

#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"

namespace hadal::commands {

Value Interrupt(Console& console, const Words&) {
  console.engine().backends().app->Interrupt();
  return Value(Value::Object{{"interrupted", true}});
}

Value Pointer(Console& console, const Words& a) {
  if (a.size() != 1 && !(a.size() == 3 && a[1] == "is" && (a[2] == "locked" || a[2] == "free")))
    BadUsage(a);
  const IApplicationBackend& app = *console.engine().backends().app;
  const bool locked = app.pointerLocked();
  if (a.size() == 3 && locked != (a[2] == "locked"))
    throw ConsoleError(std::string("expected the pointer ") + a[2] + ", it is " +
                       (locked ? "locked" : "free"));
  return Value(Value::Object{{"locked", locked}, {"visible", app.pointerVisible()}});
}

}  // namespace hadal::commands
