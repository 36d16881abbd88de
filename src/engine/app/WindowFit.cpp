#include "engine/app/WindowFit.h"

#include <algorithm>

namespace hadal {

namespace {

// One side: its length held to the limits and to the screen's, its start moved onto the screen.
void FitSide(int& start, int& length, int screenStart, int screenLength) {
  length = std::clamp(length, kMinWindowSide, kMaxWindowSide);
  if (screenLength <= 0) return;
  // A screen smaller than the smallest window: the window still has its least size, from the
  // screen's start.
  length = std::max(kMinWindowSide, std::min(length, screenLength));
  const int last = screenStart + std::max(0, screenLength - length);
  start = std::clamp(start, screenStart, last);
}

}  // namespace

ScreenRect FitWindow(const ScreenRect& wanted, const ScreenRect& screen) {
  ScreenRect r = wanted;
  FitSide(r.x, r.width, screen.x, screen.width);
  FitSide(r.y, r.height, screen.y, screen.height);
  return r;
}

}  // namespace hadal
