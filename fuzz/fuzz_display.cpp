// The display line, as the menu reads it at every start, and the window it asks for: any stored
// line is either refused or gives settings that write back as a line that reads again, and the
// window made from its size always lies wholly on the screen within the sides every window keeps.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/app/WindowFit.h"
#include "game/frontend/MenuControllerScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto d = hadal::ReadDisplayLine(std::string(hadal::fuzz::Text(data, size)));
  if (!d) return 0;
  // What is written reads back and writes the same line again (a value of more digits than the
  // line keeps is rounded once, on the first write).
  const std::string line = hadal::WriteDisplayLine(*d);
  const auto again = hadal::ReadDisplayLine(line);
  if (!again || hadal::WriteDisplayLine(*again) != line) std::abort();
  // The size against a desktop screen and against one smaller than the least window.
  for (const hadal::ScreenRect screen :
       {hadal::ScreenRect{0, 0, 1920, 1080}, hadal::ScreenRect{1920, 24, 1280, 696},
        hadal::ScreenRect{0, 0, 40, 30}}) {
    const hadal::ScreenRect w = hadal::FitWindow({0, 0, d->width, d->height}, screen);
    if (w.width < hadal::kMinWindowSide || w.height < hadal::kMinWindowSide ||
        w.width > hadal::kMaxWindowSide || w.height > hadal::kMaxWindowSide)
      std::abort();
    const bool fitsScreen = screen.width >= hadal::kMinWindowSide;
    if (fitsScreen &&
        (w.x < screen.x || w.y < screen.y || w.x + w.width > screen.x + screen.width ||
         w.y + w.height > screen.y + screen.height))
      std::abort();
  }
  return 0;
}
