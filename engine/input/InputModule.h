#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputTape;

/// Turns raw pointer and key events into the per-frame state that Input
/// reads. The window feeds it SDL's events; a headless run or a test feeds
/// it from the script. Events queued between frames apply at the next frame.
class InputModule : public EngineModule {
 public:
  /// The pointer id of the mouse; fingers count from 0.
  static constexpr int kMousePointer = -1;

  /// The running engine's input module, or null.
  static InputModule* Current();

  // Raw events, applied at the start of the next frame.
  void QueuePointerDown(int pointerId, const Vector2& position);
  void QueuePointerMove(int pointerId, const Vector2& position);
  void QueuePointerUp(int pointerId, const Vector2& position);
  /// The mouse moved without a button (hover).
  void QueueHover(const Vector2& position);
  void QueueKeyDown(KeyCode key);
  void QueueKeyUp(KeyCode key);
  void QueueText(const std::string& utf8);
  /// The app went to the background (true) or came back (false). Applied
  /// with the next frame's events, so a replay can put it back on its frame.
  void QueueFocus(bool paused);

  /// Writes every event applied from now on onto the tape, with its frame
  /// and the screen size whenever it changes (null stops recording).
  void RecordTo(InputTape* tape);
  /// Plays a tape back: from now on only the tape's events apply, and the
  /// window's and the script's are dropped (null stops playback).
  void PlayFrom(InputTape* tape);
  /// Sets the screen size and the orientation its aspect gives, as a
  /// window does when it is resized.
  static void ApplyScreenSize(int width, int height);
  /// True while a tape is playing.
  bool isPlayingBack() const { return playback_ != nullptr; }

  /// Scripted presses and taps, one step a frame.
  ScriptedInput& script() { return script_; }

  void PollInput() override;

  // Read by Input.
  bool primaryDown() const { return primaryDown_; }
  bool primaryHeld() const { return primaryId_.has_value(); }
  bool primaryUp() const { return primaryUp_; }
  Vector2 primaryPosition() const { return primaryPosition_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool multiTouchEnabled = true;
  bool KeyDown(KeyCode k) const { return down_.count(k) > 0; }
  bool KeyHeld(KeyCode k) const { return held_.count(k) > 0; }
  bool KeyUp(KeyCode k) const { return up_.count(k) > 0; }
  const std::string& text() const { return text_; }
  /// This frame's key presses and typed text in the order they came, for a
  /// text box: a fast typist's backspace and next letter can share a frame.
  const std::vector<InputEvent>& typing() const { return typing_; }

 private:
  using Kind = InputEvent::Kind;
  void Queue(Kind kind, int pointer, const Vector2& position, KeyCode key = KeyCode::None);
  void TakeFrameEvents();
  void Apply(const InputEvent& e);
  void ApplyPointer(const InputEvent& e);
  Touch* FindTouch(int pointer);

  std::vector<InputEvent> queue_;
  std::vector<InputEvent> frameEvents_;  // kept between frames so polling allocates nothing
  InputTape* recording_ = nullptr;
  InputTape* playback_ = nullptr;
  Vector2 recordedScreen_;
  ScriptedInput script_;
  std::vector<Touch> touches_;
  std::optional<int> primaryId_;
  bool primaryDown_ = false;
  bool primaryUp_ = false;
  Vector2 primaryPosition_;
  std::set<KeyCode> down_, held_, up_;
  std::string text_;
  std::vector<InputEvent> typing_;
};

}  // namespace engine
