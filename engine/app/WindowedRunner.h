#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Window.h"

namespace engine {

class Engine;
class InputTape;
class GlRenderBackend;

/// What a windowed run does.
struct WindowedOptions {
  WindowSettings window;
  /// Frames to run; 0 runs until the window closes or the app quits.
  int frames = 0;
  /// When set, the last frame is saved here as a PNG and the run ends.
  std::string screenshotPath;
  /// Scene to load once the window is up ("" loads none).
  std::string scene;
  /// Steps every frame by exactly 1/30 s (screenshots and benchmarks repeat
  /// exactly); otherwise frames step by the real time passed.
  bool fixedTimestep = false;
  /// Sleeps to hold Application::targetFrameRate (off for benchmarks).
  bool pace = true;
  /// Opens the sound card when one exists.
  bool audio = true;
  /// Asked after every frame; the run ends once it answers false (unset: run on).
  std::function<bool()> keepRunning;
  /// When set, every frame's input and length are written onto this tape.
  InputTape* recordTape = nullptr;
  /// When set, the run plays this tape back: its events and frame lengths,
  /// on a screen of replayWidth x replayHeight, until the tape ends. Space
  /// pauses and resumes, 1 and 4 set the speed.
  InputTape* replayTape = nullptr;
  int replayWidth = 0;
  int replayHeight = 0;
};

/// Runs the engine in a desktop window: SDL window and events, GL drawing,
/// SDL audio, mouse, touch, keyboard and game-controller input (a
/// controller's back button reads as Escape, like a phone's back key; its
/// rumble serves vibration). Minimising pauses the app, closing quits it,
/// F11 toggles fullscreen. The screen size is the
/// window's drawable size in pixels and the orientation follows its aspect.
class WindowedRunner {
 public:
  explicit WindowedRunner(WindowedOptions options);
  ~WindowedRunner();
  WindowedRunner(const WindowedRunner&) = delete;
  WindowedRunner& operator=(const WindowedRunner&) = delete;

  /// Opens the window and plugs the windowed modules into the engine. False
  /// when no display or GL is available.
  bool Open(Engine& engine);
  /// Opens if needed, loads the scene and runs. 0 on success; 1 when the
  /// window cannot open, the scene is unknown or the screenshot fails.
  int Run(Engine& engine);
  /// Runs one frame: events, the engine's frame, the swap. False once the
  /// run should end.
  bool Frame(Engine& engine, double seconds);
  /// Keeps the pixels of the next frame drawn, for SaveScreenshot.
  void CaptureNextFrame() { capture_ = true; }
  /// Saves the captured frame.
  bool SaveScreenshot(const std::string& path);
  /// Draw calls of the last frame.
  int drawCallsLastFrame() const;
  Window* window() const { return window_.get(); }

 private:
  void PumpEvents(Engine& engine);
  /// Replay keys (pause, speed); true when the key was one of them.
  bool HandleReplayKey(int sym);
  void UpdateScreen();
  /// The length of the next frame: real time passed, a fixed step, or the tape's.
  double NextFrameTime(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point last,
                       int64_t frame) const;
  int64_t FramesToRun() const;
  /// One turn of the frame loop (a replay may run several frames in one).
  bool LoopStep(Engine& engine);
  /// How long the loop waits before its next turn.
  double NextPeriod() const;
  /// After the last frame: tells the app, saves the screenshot.
  int Finish();
  /// Opens a controller that was plugged in (SDL's device index).
  void OpenController(int deviceIndex);
  /// Closes a controller that was pulled out (SDL's instance id).
  void CloseController(int instanceId);

  WindowedOptions options_;
  std::unique_ptr<Window> window_;
  GlRenderBackend* backend_ = nullptr;
  std::vector<uint8_t> pixels_;
  int shotWidth_ = 0, shotHeight_ = 0;
  // The drawable size the screen was last laid out for.
  int laidOutWidth_ = -1, laidOutHeight_ = -1;
  bool capture_ = false;
  bool closed_ = false;
  bool minimised_ = false;
  bool replayPaused_ = false;
  int replaySpeed_ = 1;
  int64_t frames_ = 0;
  int64_t frame_ = 0;
  int lastBatch_ = 1;
  int status_ = 0;
  std::chrono::steady_clock::time_point last_;
  // Open game controllers (SDL handles kept opaque to stay out of the header).
  std::vector<void*> controllers_;
  bool controllersOn_ = false;
};

}  // namespace engine
