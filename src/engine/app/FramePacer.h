// The wait between a frame's end and the start of its slot at the frame rate in force.
#pragma once

#include <chrono>

namespace hadal {

// Sleeps until `deadline`. The thread sleeps the whole wait, never spinning: on a two-core
// laptop a spinning wait takes a core from the rasterizer's threads drawing the next frame.
// The system's sleeps overshoot by a fraction of a millisecond, which the next frame absorbs.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace hadal
