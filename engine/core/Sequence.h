#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/SequenceFramePool.h"

namespace engine {

/// Names one running sequence so that it can be stopped. Generation-checked:
/// a handle of an ended sequence is harmless.
struct SequenceHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no sequence

  explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const SequenceHandle&) const = default;
};

/// A timed sequence: a coroutine that waits on frames, seconds, conditions,
/// the end of the frame or the fixed step. Start it on a component with
/// Component::StartSequence; inside a sequence, co_await another Sequence to
/// run it to its end. Take inputs by value and reach scene objects through
/// Ref<T> after every wait.
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    // Frames come from a recycling pool: sequences start all the time.
    static void* operator new(std::size_t size) { return SequenceFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { SequenceFramePool::Free(frame, size); }

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  /// True when this holds a coroutine (a default Sequence is empty).
  bool valid() const { return static_cast<bool>(handle_); }
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence inside another runs it to its end.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
/// Registers the suspended leaf coroutine of the running sequence with the scheduler.
enum class WaitKind : uint8_t { NextFrame, Frames, Seconds, SecondsRealtime, Until, EndOfFrame, FixedStep };
void SuspendCurrentSequence(std::coroutine_handle<> leaf, WaitKind kind, double amount,
                            std::function<bool()> predicate);
}  // namespace detail

/// Waits until the next frame (resumes after that frame's Update).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrentSequence(h, detail::WaitKind::NextFrame, 0, {});
  }
  void await_resume() const noexcept {}
};

/// Waits the given number of frames; zero or less does not wait.
struct Frames {
  int count = 1;
  bool await_ready() const noexcept { return count <= 0; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrentSequence(h, detail::WaitKind::Frames, count, {});
  }
  void await_resume() const noexcept {}
};

/// Waits seconds of scaled game time (a paused time scale waits forever).
struct Seconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrentSequence(h, detail::WaitKind::Seconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

/// Waits seconds of real time, whatever the time scale.
struct SecondsRealtime {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrentSequence(h, detail::WaitKind::SecondsRealtime, seconds, {});
  }
  void await_resume() const noexcept {}
};

/// Waits until the predicate holds, checked once per frame from the next frame on.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return !predicate; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrentSequence(h, detail::WaitKind::Until, 0, predicate);
  }
  void await_resume() const noexcept {}
};

/// Waits until the end of the current frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrentSequence(h, detail::WaitKind::EndOfFrame, 0, {});
  }
  void await_resume() const noexcept {}
};

/// Waits until just after the next physics step.
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrentSequence(h, detail::WaitKind::FixedStep, 0, {});
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
