/*
 * Sends quit requests to the installed object or, by default, to one that stops the engine and
 * then notifies the page without waiting, if it defines a hook.
 */
#include "platform/web/WebApplicationQuit.h"

#include <emscripten.h>

#include "engine/core/Application.h"

namespace platform {
namespace {
ApplicationQuit* gCurrent = nullptr;
}  // namespace

ApplicationQuit& ApplicationQuit::Current() {
  static WebApplicationQuit web;
  return gCurrent ? *gCurrent : web;
}
void ApplicationQuit::SetCurrent(ApplicationQuit* quit) { gCurrent = quit; }

void WebApplicationQuit::Quit() {
  engine::Application::Quit();
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.chompQuit) Module.chompQuit();
  });
}

}  // namespace platform
