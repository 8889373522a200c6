#include "engine/app/HeadlessRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {

HeadlessRunner::HeadlessRunner(Engine& engine) : engine_(engine) {
  engine_.app().batchMode = true;
  Screen::SetSize(kScreenWidth, kScreenHeight);
  Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
}

HeadlessRunSummary HeadlessRunner::Run(int64_t maxFrames, const std::function<bool()>& keepGoing) {
  const int64_t startFrames = engine_.time().frameCount;
  const int64_t startSteps = engine_.time().fixedStepCount;
  const double startTime = engine_.time().time;
  while (maxFrames < 0 || engine_.time().frameCount - startFrames < maxFrames) {
    engine_.RunFrame(kFrameTime);
    if (Application::isQuitRequested()) break;
    if (keepGoing && !keepGoing()) break;
  }
  return {engine_.time().frameCount - startFrames, engine_.time().fixedStepCount - startSteps,
          engine_.time().time - startTime};
}

}  // namespace engine
