/*
 * Turns a console command into SDL events and steps frames so that the window's own event handling
 * consumes them. The arguments are checked and the place is worked out before anything is pushed,
 * so a bad command throws ConsoleError and leaves the queue untouched. A click or tap then pushes
 * its press, steps a frame, pushes its release and steps another; a focus change is one event and
 * one frame.
 */
#include "engine/app/WindowCommand.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/app/WindowedApp.h"
#include "engine/console/Commands.h"
#include "engine/console/Console.h"
#include "engine/ui/UiLayout.h"

namespace hadal {

namespace {

constexpr const char* kUsage =
    "usage: window click|tap TARGET | window click|tap X Y | window focus lost|gained";

// The place in pixels from the bottom-left corner: a UI element's centre, or X Y.
Vec2 PlaceOf(Console& console, const std::vector<std::string>& a) {
  if (a.size() == 3) {
    SceneObject& target = console.ResolveTarget(a[2]);
    const auto placed = UiLayout::ScreenRectOf(console.engine().world(), target);
    if (!placed)
      throw ConsoleError("\"" + target.path() + "\" is not laid out on an active screen canvas");
    return placed->rect.center();
  }
  if (a.size() != 4) throw ConsoleError(kUsage);
  const Value x = ParseArg(a[2]), y = ParseArg(a[3]);
  if (!x.isNumber() || !y.isNumber()) throw ConsoleError(kUsage);
  return {static_cast<float>(x.asDouble()), static_cast<float>(y.asDouble())};
}

// The zeroed event leaves `which` at 0, not SDL_TOUCH_MOUSEID, so WindowedApp handles it as a real
// mouse button.
void PushMouseButton(Uint32 type, Vec2 window) {
  SDL_Event e{};
  e.type = type;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(std::lround(window.x));
  e.button.y = static_cast<Sint32>(std::lround(window.y));
  SDL_PushEvent(&e);
}

// Press and release must carry the same finger id, since WindowedApp looks the release up by it.
void PushFinger(Uint32 type, Vec2 fraction) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = fraction.x;
  e.tfinger.y = fraction.y;
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  SDL_PushEvent(&e);
}

// What the window system sends when the player turns to another window and back.
Value PushFocus(Console& console, WindowedApp& app, const std::string& how) {
  if (how != "lost" && how != "gained") throw ConsoleError(kUsage);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(app.context().window());
  e.window.event = how == "lost" ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  console.StepFrames(1);
  return Value(Value::Object{{"focus", how}});
}

}  // namespace

Value WindowCommand(Console& console, WindowedApp& app, const std::vector<std::string>& a) {
  if (a.size() == 3 && a[1] == "focus") return PushFocus(console, app, a[2]);
  if (a.size() < 3 || (a[1] != "click" && a[1] != "tap")) throw ConsoleError(kUsage);
  const Vec2 at = PlaceOf(console, a);
  // The UI's pixels are the drawable's, y up; SDL's mouse is in window units, y down, and its
  // fingers in fractions of the window from the top-left corner.
  const Vec2 drawable = app.context().drawableSize();
  const Vec2 window = app.context().windowSize();
  // With a 1600x1200 drawable and an 800x600 window, the place (400, 300) gives the fraction
  // (0.25, 0.75) and the mouse position (200, 450). A side of zero length gives 0 instead of a
  // division by zero.
  const Vec2 fraction{drawable.x > 0 ? at.x / drawable.x : 0,
                      drawable.y > 0 ? 1 - at.y / drawable.y : 0};
  if (a[1] == "click") {
    const Vec2 w{fraction.x * window.x, fraction.y * window.y};
    PushMouseButton(SDL_MOUSEBUTTONDOWN, w);
    console.StepFrames(1);
    PushMouseButton(SDL_MOUSEBUTTONUP, w);
  } else {
    PushFinger(SDL_FINGERDOWN, fraction);
    console.StepFrames(1);
    PushFinger(SDL_FINGERUP, fraction);
  }
  // Runs the frame that handles the release, so its effects are in place before the command
  // answers.
  console.StepFrames(1);
  auto num = [](float v) { return Value(double{v}); };
  return Value(Value::Object{{a[1], Value::Array{num(at.x), num(at.y)}}});
}

}  // namespace hadal
