/*
 * Collects raw input events in a queue and, on each PollInput, folds them into one frame's state:
 * touches, a primary pointer, key sets and typed text. PollInput first drops what lasts a single
 * frame, then lets the script add its step, and TakeFrameEvents picks the batch: the queue, or the
 * tape's events for this frame during playback. Apply then works through the batch in order.
 * Recording copies that same batch, so a tape holds events under the frame they applied in.
 */
#include "engine/input/InputModule.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputTape.h"

namespace engine {

InputModule* InputModule::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<InputModule>() : nullptr;
}

void InputModule::Queue(Kind kind, int pointer, const Vector2& position, KeyCode key) {
  InputEvent e;
  e.kind = kind;
  e.pointer = pointer;
  e.position = position;
  e.key = key;
  queue_.push_back(std::move(e));
}

void InputModule::QueuePointerDown(int id, const Vector2& p) { Queue(Kind::Down, id, p); }
void InputModule::QueuePointerMove(int id, const Vector2& p) { Queue(Kind::Move, id, p); }
void InputModule::QueuePointerUp(int id, const Vector2& p) { Queue(Kind::Up, id, p); }
void InputModule::QueueHover(const Vector2& p) { Queue(Kind::Hover, kMousePointer, p); }
void InputModule::QueueKeyDown(KeyCode k) { Queue(Kind::KeyDown, 0, {}, k); }
void InputModule::QueueKeyUp(KeyCode k) { Queue(Kind::KeyUp, 0, {}, k); }
void InputModule::QueueText(const std::string& s) {
  Queue(Kind::Text, 0, {});
  queue_.back().text = s;
}
void InputModule::QueueFocus(bool paused) {
  Queue(Kind::Focus, 0, {});
  queue_.back().paused = paused;
}

void InputModule::RecordTo(InputTape* tape) {
  recording_ = tape;
  // A zero size differs from any real screen, so the first recorded frame notes the size.
  recordedScreen_ = {};
}

void InputModule::PlayFrom(InputTape* tape) { playback_ = tape; }

void InputModule::ApplyScreenSize(int width, int height) {
  Screen::SetSize(width, height);
  Screen::SetDeviceOrientation(height > width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft);
}

Touch* InputModule::FindTouch(int pointer) {
  // The pointer leads into touches_, so it holds only until that vector next grows or shrinks.
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == pointer; });
  return it == touches_.end() ? nullptr : &*it;
}

void InputModule::PollInput() {
  // Last frame's ended touches leave; the rest stand still until moved.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  primaryDown_ = primaryUp_ = false;
  down_.clear();
  up_.clear();
  text_.clear();
  typing_.clear();
  // The script runs before the batch is taken, so what it queues applies in this frame.
  script_.Step(*this);
  TakeFrameEvents();
  for (const InputEvent& e : frameEvents_) Apply(e);
  frameEvents_.clear();
}

void InputModule::TakeFrameEvents() {
  // The queue gets last frame's emptied buffer back, and events queued while this batch applies
  // wait for the next frame.
  frameEvents_.swap(queue_);
  const int64_t frame = Time::frameCount();
  if (playback_) {
    // What the window and the script said this frame is not part of the run.
    frameEvents_.clear();
    playback_->ForEachAt(frame, [this](const InputEvent& e) { frameEvents_.push_back(e); });
    return;
  }
  if (!recording_) return;
  const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // The size goes in ahead of the frame's events, so a replay sets the screen before it applies
  // their positions.
  if (screen.x != recordedScreen_.x || screen.y != recordedScreen_.y) {
    recordedScreen_ = screen;
    InputEvent size;
    size.kind = Kind::ScreenSize;
    size.position = screen;
    recording_->Add(frame, size);
  }
  for (const InputEvent& e : frameEvents_) recording_->Add(frame, e);
}

void InputModule::Apply(const InputEvent& e) {
  switch (e.kind) {
    case Kind::Focus:
      Application::ReportPause(e.paused);
      break;
    case Kind::ScreenSize:
      // Only a replay changes the size here; a recording just notes it.
      if (playback_) ApplyScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
      break;
    case Kind::KeyDown:
      // A repeated KeyDown for a held key adds nothing to down_ but still reaches typing_, so a
      // held Backspace goes on deleting.
      if (!held_.count(e.key)) down_.insert(e.key);
      held_.insert(e.key);
      typing_.push_back(e);
      break;
    case Kind::KeyUp:
      if (held_.erase(e.key)) up_.insert(e.key);
      break;
    case Kind::Text:
      text_ += e.text;
      typing_.push_back(e);
      break;
    case Kind::Hover:
      if (!primaryId_) primaryPosition_ = e.position;
      break;
    default:
      ApplyPointer(e);
  }
}

void InputModule::ApplyPointer(const InputEvent& e) {
  // The mouse is finger 0 to the touch calls, as a phone would report it.
  int finger = e.pointer == kMousePointer ? 0 : e.pointer;
  Touch* t = FindTouch(finger);
  if (e.kind == Kind::Down) {
    if (!t) {
      touches_.push_back({finger, e.position, {}, TouchPhase::Began});
    } else {
      t->phase = TouchPhase::Began;
      t->position = e.position;
    }
    // The first finger down stays primary until it lifts; fingers already down are not promoted
    // then, only the next Down is.
    if (!primaryId_) {
      primaryId_ = finger;
      primaryDown_ = true;
      primaryPosition_ = e.position;
    }
    return;
  }
  if (!t) return;
  // Deltas add up over the frame: moves from x 10 to 14 to 19 give 4 + 5 = 9.
  t->deltaPosition += e.position - t->position;
  t->position = e.position;
  if (e.kind == Kind::Move) {
    // A touch that began this frame stays Began, so its start isn't hidden by a move.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  } else {
    t->phase = TouchPhase::Ended;
  }
  if (primaryId_ && *primaryId_ == finger) {
    primaryPosition_ = e.position;
    if (e.kind == Kind::Up) {
      primaryId_.reset();
      primaryUp_ = true;
    }
  }
}

}  // namespace engine
