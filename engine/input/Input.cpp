/*
 * Answers game code's input questions from the current InputModule, looked up anew on each call.
 * Nothing is stored here, so answers change as the module polls or applies events. Without a
 * module, calls return idle values and the setter does nothing.
 */
#include "engine/input/Input.h"

#include "engine/input/InputModule.h"

namespace engine {
namespace {
// inputString returns a reference, so its fallback must outlive the call.
const std::string kNoText;
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  const InputModule* m = InputModule::Current();
  return button == 0 && m && m->primaryDown();
}

bool Input::GetMouseButton(int button) {
  const InputModule* m = InputModule::Current();
  // A press and release within one poll leaves nothing held; primaryDown still reports it for that
  // frame.
  return button == 0 && m && (m->primaryHeld() || m->primaryDown());
}

bool Input::GetMouseButtonUp(int button) {
  const InputModule* m = InputModule::Current();
  return button == 0 && m && m->primaryUp();
}

Vector3 Input::mousePosition() {
  const InputModule* m = InputModule::Current();
  Vector2 p = m ? m->primaryPosition() : Vector2{};
  return {p.x, p.y, 0};
}

int Input::touchCount() {
  const InputModule* m = InputModule::Current();
  if (!m) return 0;
  int n = static_cast<int>(m->touches().size());
  // With multi-touch off, three touches count as 1.
  return m->multiTouchEnabled ? n : (n > 0 ? 1 : 0);
}

Touch Input::GetTouch(int index) {
  const InputModule* m = InputModule::Current();
  // Checking against touchCount also hides the later fingers while multi-touch is off; a refused
  // index gives a default Touch.
  if (!m || index < 0 || index >= touchCount()) return {};
  return m->touches()[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
  const InputModule* m = InputModule::Current();
  return !m || m->multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool enabled) {
  if (InputModule* m = InputModule::Current()) m->multiTouchEnabled = enabled;
}

bool Input::GetKeyDown(KeyCode key) {
  const InputModule* m = InputModule::Current();
  return m && m->KeyDown(key);
}

bool Input::GetKey(KeyCode key) {
  const InputModule* m = InputModule::Current();
  return m && m->KeyHeld(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputModule* m = InputModule::Current();
  return m && m->KeyUp(key);
}

const std::string& Input::inputString() {
  const InputModule* m = InputModule::Current();
  return m ? m->text() : kNoText;
}

}  // namespace engine
