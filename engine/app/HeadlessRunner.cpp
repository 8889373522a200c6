/*
 * Sets an engine up to run without a window and steps it frame by frame until a limit, a quit
 * request or the caller stops it. InstallModules prepares the screen and modules; Run then reports
 * how far the engine's own counters moved.
 */
#include "engine/app/HeadlessRunner.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/EventSystem.h"

namespace engine {

HeadlessRunner::HeadlessRunner(Engine& engine) : engine_(engine) { InstallModules(engine); }

void HeadlessRunner::InstallModules(Engine& engine) {
  engine.app().batchMode = true;
  Screen::SetSize(kScreenWidth, kScreenHeight);
  Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
  // Input first: pointer routing reads what input polled in the same frame.
  if (!engine.FindModule<InputModule>()) engine.AddModule(std::make_unique<InputModule>());
  if (!engine.FindModule<EventSystem>()) engine.AddModule(std::make_unique<EventSystem>());
  if (!engine.FindModule<RenderBackend>()) engine.AddModule(std::make_unique<NullRenderBackend>());
  if (!engine.FindModule<AudioMixer>()) engine.AddModule(std::make_unique<AudioMixer>(false));
}

HeadlessRunSummary HeadlessRunner::Run(int64_t maxFrames, const std::function<bool()>& keepGoing) {
  const int64_t startFrames = engine_.time().frameCount;
  const int64_t startSteps = engine_.time().fixedStepCount;
  const double startTime = engine_.time().time;
  // Counted from this call's start, so Run can be called again on the same engine. The other stops
  // come after the frame, so at least one frame runs unless maxFrames is 0.
  while (maxFrames < 0 || engine_.time().frameCount - startFrames < maxFrames) {
    engine_.RunFrame(frameTime ? frameTime(engine_.time().frameCount - startFrames) : kFrameTime);
    if (Application::isQuitRequested()) break;
    if (keepGoing && !keepGoing()) break;
  }
  return {engine_.time().frameCount - startFrames, engine_.time().fixedStepCount - startSteps,
          engine_.time().time - startTime};
}

}  // namespace engine
