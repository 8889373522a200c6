/*
 * Passes a quit request straight on to the engine's application.
 */
#include "platform/DesktopApplicationQuit.h"

#include "engine/core/Application.h"

namespace platform {

void DesktopApplicationQuit::Quit() { engine::Application::Quit(); }

}  // namespace platform
