/*
 * Appends to the tape, then notifies the listener if one is set.
 */
#include "engine/input/InputTape.h"

namespace engine {

void InputTape::Add(int64_t frame, const InputEvent& event) {
  // Keeps frames in rising order for playback: 5 after 7 is stored as 7.
  if (!entries_.empty() && frame < entries_.back().frame) frame = entries_.back().frame;
  entries_.push_back({frame, event});
  if (onAdd) onAdd(entries_.back());
}

void InputTape::AddFrameTime(double seconds) {
  frameTimes_.push_back(seconds);
  if (onFrameTime) onFrameTime(seconds);
}

}  // namespace engine
