#pragma once

#include <memory>
#include <vector>

#include "engine/core/ApplicationState.h"
#include "engine/core/EngineModule.h"
#include "engine/core/FastCast.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/TimeState.h"

namespace engine {

/// The running engine: clocks, the object world, the player loop, the
/// sequence scheduler, the shared random stream and the plugged-in modules.
/// One exists at a time; it makes itself current for the static facades
/// (Time, Random, Application, Screen, SceneManager).
class Engine {
 public:
  explicit Engine(uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  TimeState& time() { return time_; }
  PlayerLoop& loop() { return loop_; }
  SceneManager& scenes() { return *scenes_; }
  SequenceScheduler& sequences() { return *sequences_; }
  RandomGenerator& random() { return random_; }
  ApplicationState& app() { return app_; }

  /// Runs one frame in the engine's fixed order, real time advancing by
  /// realDeltaSeconds: input, fixed steps (FixedUpdate, physics, contacts,
  /// fixed waits, fixed hooks), Update, update hooks, frame waits,
  /// LateUpdate, late hooks, drawing, end-of-frame waits, destruction and a
  /// requested scene load.
  void RunFrame(double realDeltaSeconds);

  /// Plugs in a backend; modules run in the order they were added.
  template <class M>
  M& AddModule(std::unique_ptr<M> module) {
    M& ref = *module;
    modules_.push_back(std::move(module));
    return ref;
  }
  template <class M>
  M* FindModule() const {
    for (const auto& m : modules_) {
      if (auto* found = FastCast<M>(m.get())) return found;
    }
    return nullptr;
  }
  void NotifyBeforeSceneUnload();
  /// Wall-clock seconds the modules' physics steps have taken since timing
  /// was switched on: benchmarks set a frame's cost against it.
  double physicsStepWallSeconds() const { return physicsStepWallSeconds_; }
  /// The same steps in CPU seconds of the calling thread: a loaded machine
  /// stretches their wall time, not their CPU time.
  double physicsStepCpuSeconds() const { return physicsStepCpuSeconds_; }
  /// Switches the physics-step timing on or off (off by default: two clock
  /// reads a step cost more than a whole idle frame).
  void SetTimePhysicsSteps(bool on) { timePhysicsSteps_ = on; }

 private:
  void RunFixedSteps();
  void StepModules();

  TimeState time_;
  ApplicationState app_;
  RandomGenerator random_;
  PlayerLoop loop_;
  std::unique_ptr<SequenceScheduler> sequences_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  Engine* previous_ = nullptr;
  double physicsStepWallSeconds_ = 0.0;
  double physicsStepCpuSeconds_ = 0.0;
  bool timePhysicsSteps_ = false;
};

}  // namespace engine
