// The preference store, the log and the end of a script: prefs, log, quit.
#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/services/FileLog.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace hadal::commands {

Value Prefs(Console& console, const Words& a) {
  NeedArgs(a, 3, "prefs get KEY | prefs set KEY VALUE");
  IPreferenceStore& p = *console.engine().services().prefs;
  if (a[1] == "get") {
    // A missing key answers with a null value, which a script can tell apart from a key that holds
    // an empty string.
    return Value(Value::Object{{"key", a[2]},
                               {"value", p.HasKey(a[2]) ? Value(p.GetString(a[2])) : Value()}});
  }
  if (a[1] == "set") {
    NeedArgs(a, 4, "prefs set KEY VALUE");
    const Value v = ParseArg(a[3]);
    // A string is stored bare, without JSON quotes; any other value is stored as its JSON text, so
    // the Float 2 becomes "2.0".
    p.SetString(a[2], v.isString() ? v.asString() : ToJson(v));
    p.Save();
    return Value(Value::Object{{"key", a[2]}, {"value", p.GetString(a[2])}});
  }
  throw ConsoleError("usage: prefs get KEY | prefs set KEY VALUE");
}

Value Log(Console& console, const Words&) {
  Value::Array lines;
  // Each line is handed out once: a second log command answers only with what was written since
  // the first.
  for (auto& l : console.engine().log().TakeRecent()) lines.emplace_back(std::move(l));
  return Value(Value::Object{{"log", lines}});
}

Value Quit(Console& console, const Words&) {
  console.Quit();
  return Value(Value::Object{{"quit", true}});
}

}  // namespace hadal::commands
