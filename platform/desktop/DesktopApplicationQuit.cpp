/*
 * Routes quit requests to whichever object SetCurrent last installed, or to a built-in one that
 * ends the engine's run when none is set.
 */
#include "platform/desktop/DesktopApplicationQuit.h"

#include "engine/core/Application.h"

namespace platform {
namespace {
ApplicationQuit* gCurrent = nullptr;
}  // namespace

ApplicationQuit& ApplicationQuit::Current() {
  static DesktopApplicationQuit desktop;
  return gCurrent ? *gCurrent : desktop;
}
void ApplicationQuit::SetCurrent(ApplicationQuit* quit) { gCurrent = quit; }

void DesktopApplicationQuit::Quit() { engine::Application::Quit(); }

}  // namespace platform
