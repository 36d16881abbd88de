// Where a window goes and how large it may be. A size asked for (by --window or by the stored
// display settings) is held to the limits every window has and to the part of the screen the
// desktop leaves free, and the window is placed wholly on that part: a window larger than the
// screen takes gigabytes of drawing buffers and has crashed the driver in the swap.
#pragma once

namespace hadal {

inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The window `wanted` (its position where it is now, its size as asked) fitted into `screen`:
// each side within kMinWindowSide..kMaxWindowSide and no larger than the screen's, then moved
// as little as it takes to lie wholly on the screen. A screen of no size (the desktop did not
// say) holds only the limits.
ScreenRect FitWindow(const ScreenRect& wanted, const ScreenRect& screen);

}  // namespace hadal
