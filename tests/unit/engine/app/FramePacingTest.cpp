// The window's loop keeps to the display's refresh until a scene sets a frame rate of its own:
// never unpaced on screen, which spins the processor for nothing.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/FramePacer.h"
#include "engine/app/WindowedApp.h"

namespace hadal {
namespace {

TEST(FramePacing, FollowsTheRefreshUntilASceneSetsItsOwnRate) {
  struct Case {
    int target, vsync, refresh;
    bool offscreen;
    int paced;
  };
  for (const Case c : {Case{-1, 1, 60, false, 60},    // nothing set: the display's refresh
                       Case{-1, 1, 144, false, 144},  // on a faster display
                       Case{-1, 2, 120, false, 60},   // every second refresh
                       Case{30, 1, 60, false, 30},    // a scene's own rate
                       Case{30, 0, 60, false, 30},    // a scene's own rate
                       Case{-1, 0, 60, false, 0},     // asked for no pacing at all
                       Case{-1, 1, 0, false, 60},     // a display that does not say
                       Case{-1, 1, 60, true, 0}}) {   // hidden windows for tests run flat out
    EXPECT_EQ(PacedFrameRate(c.target, c.vsync, c.refresh, c.offscreen), c.paced)
        << c.target << " " << c.vsync << " " << c.refresh << " " << c.offscreen;
  }
}

// The wait sleeps instead of spinning (bench_gameframe measures what it costs), so what a test
// can hold it to is that it never hands the frame back before its slot.
TEST(FramePacing, TheWaitEndsNoEarlierThanItsSlot) {
  using Clock = std::chrono::steady_clock;
  for (const auto wait : {std::chrono::microseconds(0), std::chrono::microseconds(300),
                          std::chrono::microseconds(2500)}) {
    const Clock::time_point deadline = Clock::now() + wait;
    SleepUntil(deadline);
    EXPECT_GE(Clock::now(), deadline) << wait.count() << " us";
  }
}

}  // namespace
}  // namespace hadal
