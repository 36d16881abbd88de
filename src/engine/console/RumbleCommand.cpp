// rumble [is none | is STRENGTH SECONDS]: the last rumble the game asked of a game controller,
// or a failure unless it is that one. A pretend controller has no motors, so this is how a
// script feels a hull strike: the strength is what reached the controller, after the player's
// rumble option scaled it.
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/input/InputService.h"
#include "platform/Services.h"

namespace hadal::commands {
namespace {

// Strengths and lengths are the game's floats, passed through a scale; a script writes 0.5.
constexpr double kRumbleTolerance = 1e-4;

double Number(const std::string& s, const char* what) {
  const Value v = ParseArg(s);
  if (!v.isNumber()) throw ConsoleError(std::string(what) + " is a number, got \"" + s + "\"");
  return v.asDouble();
}

}  // namespace

Value Rumble(Console& console, const Words& a) {
  const auto* input = dynamic_cast<const InputService*>(console.engine().services().input);
  if (!input) throw ConsoleError("this input service has no controllers to rumble");
  const InputService::RumbleRequest& r = input->lastRumble();
  if (a.size() > 1) {
    if (a[1] != "is") BadUsage(a);
    if (a.size() == 3) {
      if (a[2] != "none") BadUsage(a);
      if (r.count > 0)
        throw ConsoleError("a controller rumbled at " + std::to_string(r.strength) + " for " +
                           std::to_string(r.seconds) + " s");
    } else {
      NeedArgs(a, 4);
      const double strength = Number(a[2], "STRENGTH");
      const double seconds = Number(a[3], "SECONDS");
      if (r.count == 0) throw ConsoleError("no controller has rumbled");
      if (std::abs(r.strength - strength) > kRumbleTolerance ||
          std::abs(r.seconds - seconds) > kRumbleTolerance)
        throw ConsoleError("the last rumble was " + std::to_string(r.strength) + " for " +
                           std::to_string(r.seconds) + " s");
    }
  }
  if (r.count == 0) return Value(Value::Object{{"rumbles", 0}});
  return Value(Value::Object{{"rumbles", r.count},
                             {"controller", r.controller},
                             {"strength", double{r.strength}},
                             {"seconds", double{r.seconds}}});
}

}  // namespace hadal::commands
