// screenshot FILE: the frame last drawn, as a PNG of the window's size. The program that runs
// the window gives the console its camera (Console::SetScreenshotTaker); headless there is none.
#include "engine/console/Commands.h"
#include "engine/console/Console.h"

namespace hadal::commands {

Value Screenshot(Console& console, const Words& a) {
  const Console::ScreenshotTaker& take = console.screenshotTaker();
  if (!take)
    throw ConsoleError(
        "screenshot needs the window: run without --headless (add --offscreen under Xvfb)");
  const Vec2 size = take(a[1]);
  return Value(Value::Object{
      {"file", a[1]}, {"width", static_cast<int>(size.x)}, {"height", static_cast<int>(size.y)}});
}

}  // namespace hadal::commands
