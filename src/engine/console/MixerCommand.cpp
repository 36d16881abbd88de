// mixer MIXER LEVEL [is DB]: reads an exposed level of a mixer in decibels, or fails unless it
// is that level, so a script can hear whether the game silenced a group.
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "platform/Audio.h"

namespace hadal::commands {

Value Mixer(Console& console, const Words& a) {
  if (a.size() != 3 && a.size() != 5) BadUsage(a);
  IAudio* audio = console.engine().services().audio;
  IAudioMixer* mixer = audio ? audio->GetMixer(a[1]) : nullptr;
  if (!mixer) throw ConsoleError("no mixer named \"" + a[1] + "\"");
  float db = 0;
  if (!mixer->GetFloat(a[2], db))
    throw ConsoleError("mixer " + a[1] + " exposes no level \"" + a[2] + "\"");
  if (a.size() == 5) {
    const Value want = ParseArg(a[4]);
    if (a[3] != "is" || !want.isNumber()) BadUsage(a);
    if (std::fabs(static_cast<double>(db) - want.asDouble()) > 1e-4)
      throw ConsoleError("mixer " + a[1] + " " + a[2] + " is " + std::to_string(db) + " dB, not " +
                         a[4]);
  }
  return Value(Value::Object{{"mixer", a[1]}, {"level", a[2]}, {"decibels", db}});
}

}  // namespace hadal::commands
