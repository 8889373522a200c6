/*
 * Queues pointer, key and text actions as steps and feeds them to an InputModule one at a time.
 * The public calls only append to steps_. Each Step call then takes the step at head_ and queues
 * the matching input event. pointer_ and pressed_ change when a step runs, not when it is queued,
 * so a Release lands wherever the earlier steps left the pointer.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScriptedInput::Press(const Vector2& p) { steps_.push_back({Kind::Press, p, KeyCode::None, {}}); }
void ScriptedInput::Move(const Vector2& p) { steps_.push_back({Kind::Move, p, KeyCode::None, {}}); }
void ScriptedInput::Release() { steps_.push_back({Kind::Release, {}, KeyCode::None, {}}); }

void ScriptedInput::Tap(const Vector2& p) {
  Press(p);
  Release();
}

void ScriptedInput::Drag(const Vector2& from, const Vector2& to, int frames) {
  Press(from);
  frames = std::max(1, frames);
  // Starting at 1 makes the last move use t = 1: with 4 frames the moves fall at 0.25, 0.5, 0.75
  // and 1.
  for (int i = 1; i <= frames; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
  Release();
}

bool ScriptedInput::TapButton(const std::string& name) {
  GameObject* go = GameObject::Find(name);
  if (!go) return false;
  // The position is fixed here, at queueing time, so steps still pending ahead of the tap do not
  // change where it lands.
  auto centre = ScreenCentreOf(*go);
  if (!centre) return false;
  Tap(*centre);
  return true;
}

void ScriptedInput::PressKey(KeyCode key) {
  steps_.push_back({Kind::KeyDown, {}, key, {}});
  steps_.push_back({Kind::KeyUp, {}, key, {}});
}

void ScriptedInput::Type(const std::string& s) { steps_.push_back({Kind::Text, {}, KeyCode::None, s}); }

void ScriptedInput::Wait(int frames) {
  for (int i = 0; i < frames; ++i) steps_.push_back({Kind::Wait, {}, KeyCode::None, {}});
}

std::optional<Vector2> ScriptedInput::ScreenCentreOf(const GameObject& object) {
  const auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
  if (!rt) return std::nullopt;
  auto c = rt->GetWorldCorners();
  Vector3 mid = (c[0] + c[2]) * 0.5f;
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (canvas && canvas->rootCanvas().renderMode() == RenderMode::WorldSpace) {
    const Camera* cam = canvas->rootCanvas().eventCamera();
    if (!cam) return std::nullopt;
    Vector3 s = cam->WorldToScreenPoint(mid);
    return Vector2{s.x, s.y};
  }
  return Vector2{mid.x, mid.y};
}

void ScriptedInput::Step(InputModule& input) {
  if (idle()) return;
  // Moved out first, because the clear or erase below destroys the stored step.
  ScriptStep s = std::move(steps_[head_++]);
  if (head_ == steps_.size()) {
    steps_.clear();
    head_ = 0;
  } else if (head_ >= 64 && head_ * 2 >= steps_.size()) {
    // Shifts the remainder down only when at least half has run, which keeps the cost per step
    // low: of 100 steps, 64 are dropped and 36 move.
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  switch (s.kind) {
    case Kind::Press:
      pointer_ = s.position;
      pressed_ = true;
      input.QueuePointerDown(InputModule::kMousePointer, pointer_);
      break;
    case Kind::Move:
      pointer_ = s.position;
      if (pressed_) input.QueuePointerMove(InputModule::kMousePointer, pointer_);
      else input.QueueHover(pointer_);
      break;
    case Kind::Release:
      // Without a press this sends nothing, yet still uses up its frame.
      if (pressed_) input.QueuePointerUp(InputModule::kMousePointer, pointer_);
      pressed_ = false;
      break;
    case Kind::KeyDown: input.QueueKeyDown(s.key); break;
    case Kind::KeyUp: input.QueueKeyUp(s.key); break;
    case Kind::Text: input.QueueText(s.text); break;
    case Kind::Wait: break;
  }
}

}  // namespace engine
