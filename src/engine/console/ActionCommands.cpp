// The scripted device: actions pressed and axes moved by name, in every category that binds
// them: press, release, tap, hold, axis.
#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/core/Diagnostics.h"
#include "platform/Input.h"

namespace hadal::commands {
namespace {
// Fetches the scripted device anew on each call and turns a missing one into an error line, so the
// commands below never handle a null pointer.
IScriptedInput& Input(Console& console) {
  IScriptedInput* scripted = console.engine().diagnostics().input;
  if (!scripted) throw ConsoleError("this input service has no scripted device");
  return *scripted;
}
}  // namespace

Value Press(Console& console, const Words& a) {
  Input(console).ScriptSetButton(a[1], true);
  return Value(Value::Object{{"pressed", a[1]}});
}

Value Release(Console& console, const Words& a) {
  Input(console).ScriptSetButton(a[1], false);
  return Value(Value::Object{{"released", a[1]}});
}

Value Tap(Console& console, const Words& a) {
  Input(console).ScriptSetButton(a[1], true);
  // The frame has to run between the two calls, or the game would never see the button down.
  console.StepFrames(1);
  Input(console).ScriptSetButton(a[1], false);
  return Value(Value::Object{{"tapped", a[1]}});
}

Value Hold(Console& console, const Words& a) {
  // Parsed before the button goes down, so a bad count leaves the action untouched. With N = 0 it
  // is pressed and let go with no frame in between.
  const int n = ParseCount(a[2], "N");
  Input(console).ScriptSetButton(a[1], true);
  console.StepFrames(n);
  Input(console).ScriptSetButton(a[1], false);
  return Value(Value::Object{{"held", a[1]}, {"frames", n}});
}

Value Axis(Console& console, const Words& a) {
  // `0.5` parses as a number; a word such as `left` comes back as a string and is refused.
  const Value v = ParseArg(a[2]);
  if (!v.isNumber()) throw ConsoleError("an axis value is a number");
  Input(console).ScriptSetAxis(a[1], static_cast<float>(v.asDouble()));
  return Value(Value::Object{{"axis", a[1]}, {"value", v}});
}

}  // namespace hadal::commands
