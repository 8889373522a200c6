#pragma once

#include <coroutine>
#include <functional>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
struct TimeState;

/// Runs the timed sequences of every component. Each wait kind has its own
/// list, resumed at its place in the frame; a stopped or finished sequence's
/// coroutine frame is destroyed at once, or right after it suspends when it
/// stopped itself.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const TimeState& time);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  /// Starts a sequence owned by owner and runs it to its first wait.
  SequenceHandle Start(Component& owner, Sequence sequence);
  /// Stops a sequence if it belongs to owner and still runs.
  void Stop(Component& owner, SequenceHandle handle);
  /// Stops every sequence of owner.
  void StopAll(Component& owner);
  /// Stops every sequence (engine shutdown).
  void StopEverything();

  /// Resumes sequences waiting on frames, seconds or conditions.
  void ResumeFrameWaits();
  /// Resumes sequences waiting for the end of the frame.
  void ResumeEndOfFrame();
  /// Resumes sequences waiting for the physics step that just ran.
  void ResumeFixedStep();

  /// Number of sequences running.
  size_t RunningCount() const { return tasks_.size() - free_.size(); }

  /// Called by the awaitables: parks the running sequence's leaf coroutine.
  void Suspend(std::coroutine_handle<> leaf, detail::WaitKind kind, double amount,
               std::function<bool()> predicate);
  /// The scheduler of the running engine.
  static SequenceScheduler* Current();

 private:
  static constexpr uint32_t kNone = 0xffffffffu;
  struct Task {
    Sequence::Handle root;
    Component* owner = nullptr;
    uint32_t generation = 1;
    bool running = false;
    bool stopRequested = false;
  };
  struct Wait {
    uint32_t task;
    uint32_t generation;
    std::coroutine_handle<> leaf;
    double target;
    detail::WaitKind kind;
  };
  struct UntilWait {
    uint32_t task;
    uint32_t generation;
    std::coroutine_handle<> leaf;
    std::function<bool()> predicate;
  };

  bool IsLive(uint32_t task, uint32_t generation) const;
  bool IsDue(const Wait& wait) const;
  void Resume(uint32_t task, std::coroutine_handle<> leaf);
  void Finish(uint32_t task);
  void ResumeList(std::vector<Wait>& list, bool checkDue);
  void ResumeUntilList();

  const TimeState& time_;
  std::vector<Task> tasks_;
  std::vector<uint32_t> free_;
  uint32_t current_ = kNone;
  std::vector<Wait> frameWaits_;
  std::vector<Wait> endOfFrameWaits_;
  std::vector<Wait> fixedWaits_;
  std::vector<UntilWait> untilWaits_;
};

}  // namespace engine
