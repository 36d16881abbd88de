#include "engine/app/FramePacer.h"

#include <thread>

namespace hadal {

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
  // A sleep that a signal cuts short goes back to sleep for what is left.
  while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace hadal
