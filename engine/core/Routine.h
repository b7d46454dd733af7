#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// A stepwise routine: a C++20 coroutine resumed by the frame loop (frame step 4).
//   Routine Blink(Ref<Image> img) { co_await WaitSeconds(0.5f); ... }
// Pass what the routine needs by value: a coroutine lambda's captures die with the lambda.
class Routine {
 public:
  enum class WaitKind { None, NextFrame, GameSeconds, UnscaledSeconds, Until };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;  // duration asked for by the last WaitSeconds
    std::function<bool()> until;
    bool failed = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failed = true; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

 private:
  Handle _handle;
};

namespace detail {
struct RoutineAwaiter {
  Routine::WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after this many seconds of game time (follows the time scale).
inline detail::RoutineAwaiter WaitSeconds(double seconds) {
  return {Routine::WaitKind::GameSeconds, seconds, {}};
}
// Resumes after this many seconds of unscaled time.
inline detail::RoutineAwaiter WaitUnscaledSeconds(double seconds) {
  return {Routine::WaitKind::UnscaledSeconds, seconds, {}};
}
// Resumes on the next frame.
inline detail::RoutineAwaiter NextFrame() {
  return {Routine::WaitKind::NextFrame, 0, {}};
}
// Resumes on the first frame at which the predicate holds (checked once per frame).
inline detail::RoutineAwaiter WaitUntil(std::function<bool()> predicate) {
  return {Routine::WaitKind::Until, 0, std::move(predicate)};
}

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct TimerHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Cancellation of wall-clock waits. Copies of a token share the source's state.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return _state && *_state; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<bool> s) : _state(std::move(s)) {}
  std::shared_ptr<bool> _state;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : _state(std::make_shared<bool>(false)) {}
  void Cancel() { *_state = true; }
  bool IsCancellationRequested() const { return *_state; }
  CancellationToken Token() const { return CancellationToken(_state); }

 private:
  std::shared_ptr<bool> _state;
};

}  // namespace engine
