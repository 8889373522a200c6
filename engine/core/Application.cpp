/*
 * Answers static queries about the app from the current Engine's ApplicationState, so calls that
 * touch it need a running engine; the build kind, platform name and product identity do not. Quit
 * and SetTargetFrameRate only store a value for other code to read. Pause and quit reports go the
 * other way, out to the hooks of the components running at that moment.
 */
#include "engine/core/Application.h"

#include <vector>

#include "BuildSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

ApplicationState& State() { return Engine::Current().app(); }

// Collect first: a handler may create or destroy objects.
template <class F>
void ForEachRunningComponent(F f) {
  std::vector<Ref<Component>> targets;
  for (const auto& go : Engine::Current().scenes().objects()) {
    if (!go || !go->activeInHierarchy()) continue;
    for (const auto& c : go->components()) {
      if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    }
  }
  for (auto& ref : targets) {
    // Whether a target runs was decided while collecting, so one that an earlier handler disabled
    // is still called; only a Ref that now gives null is skipped.
    if (Component* c = ref.Get()) f(*c);
  }
}

}  // namespace

bool Application::isDevelopmentBuild() {
#if CHOMP_DEVELOPMENT_BUILD
  return true;
#else
  return false;
#endif
}

bool Application::isBatchMode() { return State().batchMode; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
void Application::Quit() { State().quitRequested = true; }
bool Application::isQuitRequested() { return State().quitRequested; }
bool Application::isPaused() { return State().paused; }
std::string Application::platform() { return "LinuxPlayer"; }
std::string Application::identifier() { return build_settings::kBundleIdentifier; }
std::string Application::productName() { return build_settings::kProductName; }
std::string Application::version() { return build_settings::kVersion; }
const std::string& Application::assetsPath() { return State().assetsPath; }
const std::string& Application::persistentDataPath() { return State().persistentDataPath; }

void Application::ReportPause(bool paused) {
  // Set before the hooks run, so a handler that asks isPaused() sees the new state.
  State().paused = paused;
  ForEachRunningComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::ReportQuit() {
  ForEachRunningComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
