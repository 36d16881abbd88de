// Work started in the background, or done now where the program has no threads.
//
// Every piece of start-up work that runs beside the frame loop (opening the sound device,
// packing a font atlas, synthesizing sounds, painting textures, filling the sea floor) starts
// here, so there is one place that knows whether a thread can be had. A page built without
// threads is the case that matters: there std::async(std::launch::async) and std::thread do not
// fail cleanly, they wait on a condition variable for a thread that never starts, and the page
// never draws its first frame. Asking first instead of catching a failure is the only safe way.
#pragma once

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace hadal {

// True when this program can start threads of its own.
constexpr bool ThreadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

// Runs `work` on a thread of its own and hands its result (or its exception) over through the
// future. Without threads (`threads` false, or no thread to be had) the work is done now, on the
// calling thread, before this returns, and the future is ready; so a caller that asks for the
// result later never waits on anything.
template <class Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> InBackground(
    Work&& work, bool threads = ThreadsAvailable()) {
  using Result = std::invoke_result_t<std::decay_t<Work>>;
  // Shared, so that a thread that fails to start leaves the work whole for the fallback.
  auto shared = std::make_shared<std::decay_t<Work>>(std::forward<Work>(work));
  if (threads) {
    try {
      return std::async(std::launch::async, [shared] { return std::invoke(*shared); });
    } catch (const std::system_error&) {
      // No thread to be had after all: done now, below.
    }
  }
  std::promise<Result> done;
  try {
    if constexpr (std::is_void_v<Result>) {
      std::invoke(*shared);
      done.set_value();
    } else {
      done.set_value(std::invoke(*shared));
    }
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future();
}

}  // namespace hadal
