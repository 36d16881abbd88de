// Timed routines: C++20 coroutines that run across frames. A component starts them with
// StartRoutine and owns them; destroying the component destroys its routines. The world resumes
// a suspended routine once what it waits for has come, after the frame steps and before the
// end-of-frame steps.
//
//   Routine FadeIn() {
//     while (group->alpha() < 1) { ...; co_await NextFrame(); }
//   }
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "platform/Coroutine.h"

namespace hadal {

class World;

class Routine {
 public:
  struct promise_type {
    World* world = nullptr;
    std::function<bool()> ready;  // what the routine waits for; empty means "resume now"
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The world's clock as routines see it (implemented in the engine).
int RoutineFrameCount(const World& w);
float RoutineUnscaledTime(const World& w);
float RoutineScaledTime(const World& w);

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    const World* w = h.promise().world;
    const int frame = RoutineFrameCount(*w);
    h.promise().ready = [w, frame] { return RoutineFrameCount(*w) > frame; };
  }
  void await_resume() const noexcept {}
};

// Resumes once this many seconds of real (unscaled) time have passed.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    const World* w = h.promise().world;
    const float until = RoutineUnscaledTime(*w) + seconds;
    h.promise().ready = [w, until] { return RoutineUnscaledTime(*w) >= until; };
  }
  void await_resume() const noexcept {}
};

// Resumes once this many seconds of game (scaled) time have passed.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    const World* w = h.promise().world;
    const float until = RoutineScaledTime(*w) + seconds;
    h.promise().ready = [w, until] { return RoutineScaledTime(*w) >= until; };
  }
  void await_resume() const noexcept {}
};

// Resumes on the first routine pass at which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const { h.promise().ready = condition; }
  void await_resume() const noexcept {}
};

}  // namespace hadal
