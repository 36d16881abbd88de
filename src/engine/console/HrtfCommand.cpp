// hrtf [is on|off]: what the game asked of the sound device's HRTF and what the device granted,
// or a failure unless it granted (on) or refused (off) it. The answer is the device's own, so a
// script sees the difference between asking for headphones and getting them.
#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"

namespace hadal::commands {
namespace {

const char* AskedText(HrtfRequest r) {
  switch (r) {
    case HrtfRequest::On:
      return "on";
    case HrtfRequest::Off:
      return "off";
    case HrtfRequest::Auto:
      break;
  }
  return "auto";
}

}  // namespace

Value Hrtf(Console& console, const Words& a) {
  IAudioDiagnostics* audio = console.engine().diagnostics().audio;
  if (!audio) throw ConsoleError("this run's audio service has no device to ask");
  const IAudioDiagnostics::Hrtf h = audio->HrtfState();
  if (a.size() == 3) {
    if (a[1] != "is" || (a[2] != "on" && a[2] != "off")) BadUsage(a);
    if (h.granted != (a[2] == "on"))
      throw ConsoleError(std::string("HRTF is ") + (h.granted ? "on" : "off") + " (" + h.status +
                         "), asked " + AskedText(h.asked));
  } else if (a.size() != 1) {
    BadUsage(a);
  }
  return Value(Value::Object{{"asked", AskedText(h.asked)},
                             {"granted", h.granted},
                             {"status", h.status},
                             {"name", h.name}});
}

}  // namespace hadal::commands
