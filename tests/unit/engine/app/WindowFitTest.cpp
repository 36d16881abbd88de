// A window is never larger than the screen the desktop leaves it, nor outside the sides every
// window keeps, and it lies wholly on the screen: a stored size of 32767x32767 crashed the
// driver in the swap.
#include <gtest/gtest.h>

#include "engine/app/WindowFit.h"

namespace hadal {
namespace {

TEST(WindowFit, HoldsTheSizeToTheLimitsAndTheScreenAndPlacesItWhollyOnIt) {
  struct Case {
    const char* what;
    ScreenRect wanted, screen, placed;
  };
  const ScreenRect hd{0, 0, 1280, 720};
  const Case cases[] = {
      {"fits: kept where it is", {100, 50, 800, 600}, hd, {100, 50, 800, 600}},
      {"larger than the screen", {0, 0, 32767, 32767}, hd, {0, 0, 1280, 720}},
      {"the largest window side on a larger screen",
       {0, 0, 20000, 100},
       {0, 0, 30000, 30000},
       {0, 0, kMaxWindowSide, 100}},
      {"smaller than the least side", {10, 10, 1, 0}, hd, {10, 10, 64, 64}},
      {"off the right and bottom edges", {1000, 600, 800, 600}, hd, {480, 120, 800, 600}},
      {"off the left and top edges", {-300, -40, 640, 480}, hd, {0, 0, 640, 480}},
      {"a second screen to the right, a panel on top",
       {0, 0, 1920, 1080},
       {1280, 32, 1920, 1048},
       {1280, 32, 1920, 1048}},
      {"a screen that does not say: the limits alone",
       {5, 5, 40000, 300},
       {},
       {5, 5, kMaxWindowSide, 300}},
      {"a screen smaller than the least side", {0, 0, 800, 600}, {0, 0, 50, 40}, {0, 0, 64, 64}},
  };
  for (const Case& c : cases) {
    const ScreenRect r = FitWindow(c.wanted, c.screen);
    EXPECT_EQ(r, c.placed) << c.what << ": " << r.x << "," << r.y << " " << r.width << "x"
                           << r.height;
  }
}

}  // namespace
}  // namespace hadal
