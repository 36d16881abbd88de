// The preference store, the log and the end of a script: prefs, log, quit.
#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/services/FileLog.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace hadal::commands {

Value Prefs(Console& console, const Words& a) {
  IPreferenceStore& p = *console.engine().services().prefs;
  if (a[1] == "get") {
    const Value stored = p.HasKey(a[2]) ? Value(p.GetString(a[2])) : Value();
    if (a.size() > 3) {
      // "prefs get KEY is VALUE": the stored text must be VALUE's (null for a missing key).
      if (a[3] != "is" || a.size() != 5) BadUsage(a);
      const Value v = ParseArg(a[4]);
      const Value want = v.isNull() || v.isString() ? v : Value(ToJson(v));
      if (stored != want)
        throw ConsoleError("prefs " + a[2] + " is " + ToJson(stored) + ", not " + ToJson(want));
    }
    return Value(Value::Object{{"key", a[2]}, {"value", stored}});
  }
  if (a[1] == "set") {
    NeedArgs(a, 4);
    const Value v = ParseArg(a[3]);
    p.SetString(a[2], v.isString() ? v.asString() : ToJson(v));
    p.Save();
    return Value(Value::Object{{"key", a[2]}, {"value", p.GetString(a[2])}});
  }
  BadUsage(a);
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
