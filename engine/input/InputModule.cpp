#include "engine/input/InputModule.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

InputModule* InputModule::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<InputModule>() : nullptr;
}

void InputModule::QueuePointerDown(int id, const Vector2& p) { queue_.push_back({Kind::Down, id, p, KeyCode::None, {}}); }
void InputModule::QueuePointerMove(int id, const Vector2& p) { queue_.push_back({Kind::Move, id, p, KeyCode::None, {}}); }
void InputModule::QueuePointerUp(int id, const Vector2& p) { queue_.push_back({Kind::Up, id, p, KeyCode::None, {}}); }
void InputModule::QueueHover(const Vector2& p) { queue_.push_back({Kind::Hover, kMousePointer, p, KeyCode::None, {}}); }
void InputModule::QueueKeyDown(KeyCode k) { queue_.push_back({Kind::KeyDown, 0, {}, k, {}}); }
void InputModule::QueueKeyUp(KeyCode k) { queue_.push_back({Kind::KeyUp, 0, {}, k, {}}); }
void InputModule::QueueText(const std::string& s) { queue_.push_back({Kind::Text, 0, {}, KeyCode::None, s}); }

Touch* InputModule::FindTouch(int pointer) {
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
  script_.Step(*this);
  std::vector<RawEvent> events;
  events.swap(queue_);
  for (const RawEvent& e : events) Apply(e);
}

void InputModule::Apply(const RawEvent& e) {
  switch (e.kind) {
    case Kind::KeyDown:
      if (!held_.count(e.key)) down_.insert(e.key);
      held_.insert(e.key);
      break;
    case Kind::KeyUp:
      if (held_.erase(e.key)) up_.insert(e.key);
      break;
    case Kind::Text:
      text_ += e.text;
      break;
    case Kind::Hover:
      if (!primaryId_) primaryPosition_ = e.position;
      break;
    default:
      ApplyPointer(e);
  }
}

void InputModule::ApplyPointer(const RawEvent& e) {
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
    if (!primaryId_) {
      primaryId_ = finger;
      primaryDown_ = true;
      primaryPosition_ = e.position;
    }
    return;
  }
  if (!t) return;
  t->deltaPosition += e.position - t->position;
  t->position = e.position;
  if (e.kind == Kind::Move) {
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
