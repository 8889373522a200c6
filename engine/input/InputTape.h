#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

/// Every input event of a run with the frame it was applied in, and the
/// length of every frame. Because the engine is deterministic, a tape plus
/// the seed and the stored data it started from plays the run again, frame
/// for frame.
class InputTape {
 public:
  /// An event and the frame (Time::frameCount() while it applied).
  struct Entry {
    int64_t frame = 0;
    InputEvent event;
  };

  /// Appends an event (recording). Frames must not go backwards.
  void Add(int64_t frame, const InputEvent& event);
  /// Appends the length of the next frame (recording a window's frames).
  void AddFrameTime(double seconds);
  /// Marks the last frame of the run (recording ends, or a file says so).
  void SetEndFrame(int64_t frame) { endFrame_ = frame; }

  /// Called with every entry as it is added, so a writer can keep the file
  /// text up to date (a crash still leaves the tape so far).
  std::function<void(const Entry&)> onAdd;
  /// Called with every frame length as it is added.
  std::function<void(double)> onFrameTime;

  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<double>& frameTimes() const { return frameTimes_; }
  int64_t endFrame() const { return endFrame_; }

  /// Playback: the events of one frame, in order; frames are asked for in
  /// rising order.
  template <class F>
  void ForEachAt(int64_t frame, F&& apply) {
    while (cursor_ < entries_.size() && entries_[cursor_].frame < frame) ++cursor_;
    for (; cursor_ < entries_.size() && entries_[cursor_].frame == frame; ++cursor_) apply(entries_[cursor_].event);
  }
  /// Playback: the length of the n-th frame of the run (0-based), or
  /// fallback once the recorded lengths run out.
  double FrameTime(size_t n, double fallback) const { return n < frameTimes_.size() ? frameTimes_[n] : fallback; }

 private:
  std::vector<Entry> entries_;
  std::vector<double> frameTimes_;
  size_t cursor_ = 0;
  int64_t endFrame_ = -1;
};

}  // namespace engine
