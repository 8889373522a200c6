#pragma once

namespace engine {

/// A backend that plugs into the frame: input, physics, drawing, audio. The
/// engine calls these hooks at their places in the frame order; a headless
/// run simply plugs in other modules.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  /// First thing in a frame.
  virtual void PollInput() {}
  /// One physics step of dt seconds, including contact and trigger callbacks.
  virtual void FixedStep(float /*dt*/) {}
  /// Drawing, after LateUpdate.
  virtual void Draw() {}
  /// Before the objects of the old scene are destroyed by a scene load.
  virtual void BeforeSceneUnload() {}
};

}  // namespace engine
