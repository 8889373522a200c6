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

void HeadlessRunner::InstallModules(Engine& engine) {
  engine.app().batchMode = true;
  Screen::SetSize(1080, 1920);
  Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
  // Input first: pointer routing reads what input polled in the same frame.
  if (!engine.FindModule<InputModule>()) engine.AddModule(std::make_unique<InputModule>());
  if (!engine.FindModule<EventSystem>()) engine.AddModule(std::make_unique<EventSystem>());
  if (!engine.FindModule<RenderBackend>()) engine.AddModule(std::make_unique<NullRenderBackend>());
  if (!engine.FindModule<AudioMixer>()) engine.AddModule(std::make_unique<AudioMixer>(false));
}

int HeadlessRunner::Run(Engine& engine) {
  InstallModules(engine);
  if (!options_.scene.empty() && !engine.scenes().LoadSceneNow(options_.scene)) return 1;
  for (int frame = 0; options_.frames <= 0 || frame < options_.frames; ++frame) {
    engine.RunFrame(kFrameSeconds);
    if (Application::isQuitRequested()) break;
  }
  Application::ReportQuit();
  return 0;
}

}  // namespace engine
