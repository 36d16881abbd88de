// The worker queue under the sounds and the built-in pictures: going away never waits for the
// thing the worker is making, and the asking thread's own making is never given up.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/BackgroundQueue.h"

namespace hadal {
namespace {

std::atomic<int> started{0};

// Works until told to stop: only a queue that gives up its worker's job can go away.
std::optional<int> UntilStopped(const int& job, const std::atomic<bool>& stop) {
  ++started;
  while (!stop) std::this_thread::yield();
  (void)job;
  return std::nullopt;
}

// Gives up at once when the stop flag is set: what the asking thread gets shows whether
// anybody set it.
std::optional<int> Twice(const int& job, const std::atomic<bool>& stop) {
  if (stop) return std::nullopt;
  return job * 2;
}

TEST(BackgroundQueue, GoingAwayGivesUpTheThingTheWorkerIsMaking) {
  started = 0;
  auto q = std::make_unique<BackgroundQueue<int, int>>(
      std::vector<BackgroundQueue<int, int>::Named>{{"a", 1}, {"b", 2}}, &UntilStopped, true);
  while (started == 0) std::this_thread::yield();
  q.reset();  // hangs if the worker's job runs to its end
  EXPECT_EQ(started, 1) << "nothing more is started once the queue is going";
}

TEST(BackgroundQueue, TheAskingThreadMakesWhatTheWorkerHasNotReached) {
  BackgroundQueue<int, int> q({{"a", 1}, {"b", 2}, {"c", 3}}, &Twice, false);
  EXPECT_EQ(q.Take("b"), 4);
  EXPECT_EQ(q.Take("b"), std::nullopt) << "handed over once";
  EXPECT_EQ(q.Take("nothing"), std::nullopt);
  EXPECT_EQ(q.waiting(), 2);
}

}  // namespace
}  // namespace hadal
