#pragma once
// Timed routines as C++20 coroutines:
//
//   sw::Routine GameController::AddSwingEffect(float delay, int force) {
//     co_await sw::wait(delay);
//     ...
//   }
//
// A routine is started with Behaviour::startRoutine; the steps before its first wait run at
// once. A wait ends in the first frame in which its game time has passed, never in the frame
// that started it. A routine ends with its object.

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/std_coroutine.h"

namespace sw {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    double wakeTime = 0;          // game time (since scene load) at which a wait ends
    std::int64_t waitFrame = -1;  // frame in which the current wait began
    bool nextFrameOnly = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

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
  ~Routine() { reset(); }

  // Gives up ownership (the scheduler takes it).
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return bool(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable: suspend for `seconds` of game time (0 means the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Awaitable: suspend until the next frame's routine step.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
  return WaitSeconds{seconds};
}
inline WaitNextFrame nextFrame() {
  return WaitNextFrame{};
}

}  // namespace sw
