#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace pelloran {

/// What a suspended routine waits for.
struct WaitRequest {
  enum class Kind { NextFrame, GameSeconds, EndOfFrame, Condition };
  Kind kind = Kind::NextFrame;
  float seconds = 0.0f;
  std::function<bool()> condition;
};

/// A timed routine: a coroutine that waits game time, the end of the frame or a condition.
/// It runs at once up to its first wait, then the engine resumes it (on the game clock, so a
/// time scale of 0 holds it).
class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !handle || handle.done(); }
  /// Runs the routine up to its next wait.
  void resume() {
    if (!done()) handle.resume();
  }
  const WaitRequest& waitRequest() const { return handle.promise().wait; }

 private:
  void reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time.
inline detail::WaitAwaiter waitSeconds(float seconds) {
  return {WaitRequest{WaitRequest::Kind::GameSeconds, seconds, {}}};
}
/// Waits until the next frame.
inline detail::WaitAwaiter nextFrame() { return {WaitRequest{WaitRequest::Kind::NextFrame, 0.0f, {}}}; }
/// Waits until the end of this frame, after drawing.
inline detail::WaitAwaiter endOfFrame() { return {WaitRequest{WaitRequest::Kind::EndOfFrame, 0.0f, {}}}; }
/// Waits until the condition holds (tested once a frame).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {WaitRequest{WaitRequest::Kind::Condition, 0.0f, std::move(condition)}};
}

}  // namespace pelloran
