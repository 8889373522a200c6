#include "engine/core/Engine.h"

#include <cassert>
#include <chrono>
#include <ctime>

#include "BuildSettings.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// Fixed steps are counted in whole steps of the accumulator; forgive the
// rounding of 1/30 s frames so that two frames make three 0.02 s steps.
constexpr double kStepEpsilon = 1e-9;

// CPU time of the calling thread; 0 where the system keeps none.
double ThreadCpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

Engine::Engine(uint64_t seed) : random_(seed), previous_(gCurrent) {
  gCurrent = this;
  app_.assetsPath = build_settings::kSourceAssetsDir;
  sequences_ = std::make_unique<SequenceScheduler>(time_);
  scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  Engine* self = gCurrent;
  gCurrent = this;
  // Shutting down unloads everything, like a scene load (no trigger exits).
  NotifyBeforeSceneUnload();
  scenes_->DestroyAll();
  sequences_->StopEverything();
  modules_.clear();
  scenes_.reset();
  sequences_.reset();
  gCurrent = self == this ? previous_ : self;
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

void Engine::NotifyBeforeSceneUnload() {
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeforeSceneUnload();
}

void Engine::RunFrame(double realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.unscaledTime += realDeltaSeconds;
  time_.deltaTime = realDeltaSeconds * time_.timeScale;
  time_.time += time_.deltaTime;

  // Index loops: physics and the camera registry plug themselves in on first
  // use, which may happen inside another module's hook.
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->PollInput();
  loop_.RunPendingStarts();
  RunFixedSteps();
  loop_.RunPendingStarts();
  loop_.RunPhase(Phase::Update);
  loop_.RunHooks(HookPoint::AfterUpdate);
  sequences_->ResumeFrameWaits();
  loop_.RunPhase(Phase::LateUpdate);
  loop_.RunHooks(HookPoint::AfterLateUpdate);
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->Draw();
  sequences_->ResumeEndOfFrame();
  scenes_->ProcessEndOfFrame(time_.time);
}

void Engine::StepModules() {
  const float step = static_cast<float>(time_.fixedDeltaTime);
  if (!timePhysicsSteps_) {
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->FixedStep(step);
    return;
  }
  const auto stepStart = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->FixedStep(step);
  physicsStepCpuSeconds_ += ThreadCpuSeconds() - cpuStart;
  physicsStepWallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
}

void Engine::RunFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  while (time_.fixedAccumulator + kStepEpsilon >= time_.fixedDeltaTime) {
    if (steps == time_.maxFixedStepsPerFrame) {
      // A long frame: drop the backlog rather than spiral.
      time_.fixedAccumulator = 0.0;
      break;
    }
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.fixedStepCount += 1;
    time_.inFixedStep = true;
    loop_.RunPhase(Phase::FixedUpdate);
    StepModules();
    sequences_->ResumeFixedStep();
    loop_.RunHooks(HookPoint::AfterFixedStep);
    time_.inFixedStep = false;
    ++steps;
  }
  if (time_.fixedAccumulator < 0.0) time_.fixedAccumulator = 0.0;
}

}  // namespace engine
