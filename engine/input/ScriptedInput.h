#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class InputModule;

/// A player made of steps, for headless runs and tests. Each step takes one
/// frame: a tap is a press in one frame and a release in the next. The
/// pointer is the mouse (finger 0), positions are screen pixels from the
/// bottom left.
class ScriptedInput {
 public:
  /// Presses the pointer at a point.
  void Press(const Vector2& position);
  /// Moves the held pointer (or hovers) to a point.
  void Move(const Vector2& position);
  /// Releases the pointer where it is.
  void Release();
  /// Press, then release on the next frame.
  void Tap(const Vector2& position);
  /// Drags from one point to another over the given frames, then releases.
  void Drag(const Vector2& from, const Vector2& to, int frames);
  /// Taps the screen centre of the named object's rectangle. False (and no
  /// step) when no active object of that name with a RectTransform exists.
  bool TapButton(const std::string& objectName);
  /// Presses and releases a key.
  void PressKey(KeyCode key);
  /// Types text in one frame.
  void Type(const std::string& utf8);
  /// Does nothing for a number of frames.
  void Wait(int frames);

  /// True when every step has run.
  bool idle() const { return head_ == steps_.size(); }
  /// Steps not yet run.
  size_t pending() const { return steps_.size() - head_; }

  /// Screen pixel position of an object's rectangle centre: direct on a
  /// screen-space canvas, through its canvas's camera on a world-space one.
  static std::optional<Vector2> ScreenCentreOf(const GameObject& object);

  /// Engine-internal: runs this frame's step.
  void Step(InputModule& input);

 private:
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, Text, Wait };
  struct ScriptStep {
    Kind kind;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
  };
  // A queue that keeps its storage: a drag adds a step every frame.
  std::vector<ScriptStep> steps_;
  size_t head_ = 0;
  Vector2 pointer_;
  bool pressed_ = false;
};

}  // namespace engine
