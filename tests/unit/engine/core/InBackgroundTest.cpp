// Background work, and the same work done at once where there are no threads: a page without
// threads must never be handed a future that waits on a thread that never comes.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/InBackground.h"

namespace hadal {
namespace {

using namespace std::chrono_literals;

TEST(InBackground, WithoutThreadsTheWorkIsDoneBeforeItReturns) {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id ranOn;
  bool done = false;
  std::future<int> f = InBackground(
      [&] {
        ranOn = std::this_thread::get_id();
        done = true;
        return 42;
      },
      false);
  EXPECT_TRUE(done) << "done now, not when the result is asked for";
  EXPECT_EQ(ranOn, caller);
  ASSERT_EQ(f.wait_for(0s), std::future_status::ready) << "nothing left to wait for";
  EXPECT_EQ(f.get(), 42);
}

TEST(InBackground, WithThreadsTheWorkRunsBesideTheCaller) {
  // The work waits for the caller, so it finishes only if it runs on a thread of its own.
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  std::future<std::thread::id> f = InBackground(
      [released] {
        released.wait();
        return std::this_thread::get_id();
      },
      true);
  EXPECT_EQ(f.wait_for(0s), std::future_status::timeout);
  go.set_value();
  EXPECT_NE(f.get(), std::this_thread::get_id());
}

// A failure inside the work reaches whoever asks for the result, either way, and work that keeps
// its own state (a move-only capture) runs whole.
class InBackgroundEitherWay : public ::testing::TestWithParam<bool> {};

TEST_P(InBackgroundEitherWay, AFailureReachesTheAsker) {
  std::future<void> f = InBackground([] { throw std::runtime_error("no device"); }, GetParam());
  EXPECT_THROW(f.get(), std::runtime_error);
}

TEST_P(InBackgroundEitherWay, MoveOnlyWorkKeepsWhatItCarries) {
  auto text = std::make_unique<std::string>("atlas");
  std::future<std::size_t> f =
      InBackground([t = std::move(text)] { return t ? t->size() : 0; }, GetParam());
  EXPECT_EQ(f.get(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Threads, InBackgroundEitherWay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "threads" : "noThreads"; });

}  // namespace
}  // namespace hadal
