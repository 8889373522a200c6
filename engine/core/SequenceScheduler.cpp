/*
 * Drives coroutines from a table of task slots and four wait lists. Start fills a slot and runs
 * the coroutine until it suspends; its awaitable calls back through SuspendCurrentSequence into
 * Suspend, which files the leaf handle under the slot named by current_. The frame, end-of-frame
 * and fixed-step calls later walk those lists and hand entries to Resume, and Finish frees the
 * slot once the root is done or stopped. Slots are reused, so waits and handles carry a
 * generation, and IsLive rejects stale ones.
 */
#include "engine/core/SequenceScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SequenceFramePool.h"
#include "engine/core/TimeState.h"

namespace engine {
namespace {
// Frame times accumulate in double; forgive rounding so that a 0.5 s wait at
// 30 fps ends on frame 15, not 16.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
void SuspendCurrentSequence(std::coroutine_handle<> leaf, WaitKind kind, double amount,
                            std::function<bool()> predicate) {
  SequenceScheduler* scheduler = SequenceScheduler::Current();
  if (!scheduler) {
    Log::Error("A sequence waited outside of a running engine; it will not resume.");
    return;
  }
  scheduler->Suspend(leaf, kind, amount, std::move(predicate));
}
}  // namespace detail

SequenceScheduler::SequenceScheduler(const TimeState& time) : time_(time) {
  // A match runs several hundred sequences at once (every crowd walks, every
  // dinosaur bites): room for them, and frames for the first of each size.
  tasks_.reserve(1024);
  free_.reserve(1024);
  frameWaits_.reserve(1024);
  endOfFrameWaits_.reserve(64);
  fixedWaits_.reserve(64);
  untilWaits_.reserve(256);
  // On a fresh pool this makes 256 blocks in each of the eight 64-byte classes up to 512. The
  // second call then adds 32 to each class from 576 to 1024, as the smaller ones already hold
  // more. Pools are per thread, so only the constructing thread gains.
  SequenceFramePool::Prewarm(512, 256);
  SequenceFramePool::Prewarm(1024, 32);
}

SequenceScheduler::~SequenceScheduler() { StopEverything(); }

SequenceScheduler* SequenceScheduler::Current() {
  return Engine::HasCurrent() ? &Engine::Current().sequences() : nullptr;
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(tasks_.size());
    tasks_.push_back({});
  }
  Task& task = tasks_[index];
  task.root = sequence.Release();
  // Kept as a raw pointer that Finish writes through, so the component must outlive its sequences
  // or stop them first.
  task.owner = &owner;
  task.running = false;
  task.stopRequested = false;
  ++owner.runningSequences_;
  // Built before Resume, because a sequence that never waits finishes inside that call and bumps
  // the generation. The caller then gets a handle that is already stale.
  SequenceHandle handle{index, task.generation};
  Resume(index, task.root);
  return handle;
}

bool SequenceScheduler::IsLive(uint32_t task, uint32_t generation) const {
  // A default handle never matches: its generation is 0, while slots start at 1 and skip 0 on
  // wrapping.
  return task < tasks_.size() && tasks_[task].generation == generation && tasks_[task].root;
}

void SequenceScheduler::Stop(Component& owner, SequenceHandle handle) {
  if (!IsLive(handle.index, handle.generation) || tasks_[handle.index].owner != &owner) return;
  Task& task = tasks_[handle.index];
  // A frame must not be destroyed while it executes, so a running task is only flagged and Resume
  // finishes it once control returns.
  if (task.running) {
    task.stopRequested = true;
  } else {
    Finish(handle.index);
  }
}

void SequenceScheduler::StopAll(Component& owner) {
  if (owner.runningSequences_ == 0) return;
  for (uint32_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i].root && tasks_[i].owner == &owner) Stop(owner, {i, tasks_[i].generation});
  }
}

void SequenceScheduler::StopEverything() {
  for (uint32_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i].root && !tasks_[i].running) Finish(i);
  }
}

void SequenceScheduler::Suspend(std::coroutine_handle<> leaf, detail::WaitKind kind, double amount,
                                std::function<bool()> predicate) {
  if (current_ == kNone) {
    Log::Error("A sequence waited while no sequence was running; it will not resume.");
    return;
  }
  Task& task = tasks_[current_];
  if (task.stopRequested) return;  // it is destroyed as soon as it returns to us
  Wait wait{current_, task.generation, leaf, 0.0, kind};
  switch (kind) {
    case detail::WaitKind::NextFrame:
      // NextFrame needs a count above its target and Frames one that reaches it: from frame 10,
      // NextFrame stores 10 and Frames{1} stores 11, and both come due at 11.
      wait.target = static_cast<double>(time_.frameCount);
      frameWaits_.push_back(wait);
      break;
    case detail::WaitKind::Frames:
      wait.target = static_cast<double>(time_.frameCount) + amount;
      frameWaits_.push_back(wait);
      break;
    case detail::WaitKind::Seconds:
      wait.target = time_.time + amount;
      frameWaits_.push_back(wait);
      break;
    case detail::WaitKind::SecondsRealtime:
      wait.target = time_.unscaledTime + amount;
      frameWaits_.push_back(wait);
      break;
    case detail::WaitKind::Until:
      untilWaits_.push_back({current_, task.generation, leaf, std::move(predicate)});
      break;
    case detail::WaitKind::EndOfFrame:
      endOfFrameWaits_.push_back(wait);
      break;
    case detail::WaitKind::FixedStep:
      fixedWaits_.push_back(wait);
      break;
  }
}

bool SequenceScheduler::IsDue(const Wait& wait) const {
  switch (wait.kind) {
    case detail::WaitKind::NextFrame:
      return static_cast<double>(time_.frameCount) > wait.target;
    case detail::WaitKind::Frames:
      return static_cast<double>(time_.frameCount) >= wait.target;
    case detail::WaitKind::Seconds:
      return time_.time + kTimeEpsilon >= wait.target;
    case detail::WaitKind::SecondsRealtime:
      return time_.unscaledTime + kTimeEpsilon >= wait.target;
    default:
      return true;
  }
}

void SequenceScheduler::Resume(uint32_t index, std::coroutine_handle<> leaf) {
  // Resumes nest when a sequence starts another. If task 3 starts task 7, current_ goes from 3 to
  // 7 and back to 3, so the next wait of task 3 is filed under its own slot.
  uint32_t previous = current_;
  current_ = index;
  tasks_[index].running = true;
  leaf.resume();
  // The vector may have grown while the sequence ran: index again.
  Task& task = tasks_[index];
  task.running = false;
  current_ = previous;
  // The root is tested, not the leaf: a finished inner sequence passes control to its parent
  // within the same resume call, and the task ends only with the outermost one.
  if (task.root.done()) {
    if (task.root.promise().exception) {
      try {
        std::rethrow_exception(task.root.promise().exception);
      } catch (const std::exception& e) {
        Log::Error(std::string("A sequence ended with an error: ") + e.what());
      } catch (...) {
        Log::Error("A sequence ended with an unknown error.");
      }
    }
    Finish(index);
  } else if (task.stopRequested) {
    Finish(index);
  }
}

void SequenceScheduler::Finish(uint32_t index) {
  Task& task = tasks_[index];
  Sequence::Handle root = task.root;
  Component* owner = task.owner;
  task.root = {};
  task.owner = nullptr;
  task.stopRequested = false;
  // Invalidates every handle and wait entry of this task at once; entries still in a list are
  // dropped when that list is next walked.
  if (++task.generation == 0) task.generation = 1;
  free_.push_back(index);
  if (owner) --owner->runningSequences_;
  // Destroying the frame runs the destructors of its locals, which may start
  // or stop other sequences; the task slot is already released.
  if (root) root.destroy();
}

void SequenceScheduler::ResumeList(std::vector<Wait>& list, bool checkDue) {
  // Only entries present at the start are visited, so a sequence that waits again in the same list
  // runs once per pass. With A due, B not due, C stale and D not due, B and D move to slots 0 and
  // 1, slots 2 and 3 are erased, and a wait added meanwhile slides from 4 to 2.
  const size_t count = list.size();
  size_t keep = 0;
  for (size_t i = 0; i < count; ++i) {
    // Copied, since Resume can append to this list and reallocate it.
    Wait wait = list[i];
    if (!IsLive(wait.task, wait.generation)) continue;
    if (checkDue && !IsDue(wait)) {
      list[keep++] = wait;
      continue;
    }
    Resume(wait.task, wait.leaf);
  }
  // Waits added while resuming sit after 'count'; move them down.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep),
             list.begin() + static_cast<std::ptrdiff_t>(count));
}

void SequenceScheduler::ResumeUntilList() {
  const size_t count = untilWaits_.size();
  size_t keep = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!IsLive(untilWaits_[i].task, untilWaits_[i].generation)) continue;
    if (!untilWaits_[i].predicate()) {
      if (keep != i) untilWaits_[keep] = std::move(untilWaits_[i]);
      ++keep;
      continue;
    }
    // Moved out before resuming, because a new Until wait may reallocate the vector.
    UntilWait wait = std::move(untilWaits_[i]);
    Resume(wait.task, wait.leaf);
  }
  untilWaits_.erase(untilWaits_.begin() + static_cast<std::ptrdiff_t>(keep),
                    untilWaits_.begin() + static_cast<std::ptrdiff_t>(count));
}

void SequenceScheduler::ResumeFrameWaits() {
  if (!frameWaits_.empty()) ResumeList(frameWaits_, true);
  if (!untilWaits_.empty()) ResumeUntilList();
}

void SequenceScheduler::ResumeEndOfFrame() {
  if (!endOfFrameWaits_.empty()) ResumeList(endOfFrameWaits_, false);
}

void SequenceScheduler::ResumeFixedStep() {
  if (!fixedWaits_.empty()) ResumeList(fixedWaits_, false);
}

}  // namespace engine
