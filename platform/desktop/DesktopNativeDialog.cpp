/*
 * Asks a yes/no question in SDL's message box on a separate thread and hands the answer to the
 * caller's callback on that thread. An atomic flag admits one dialog at a time: Show claims it,
 * and the dialog's thread releases it before the callback runs.
 */
#include "platform/desktop/DesktopNativeDialog.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform {
namespace {
constexpr int kYes = 1;
constexpr int kNo = 0;

DialogChoice Ask(const DialogRequest& r) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, r.noLabel.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, r.yesLabel.c_str()},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.title = r.title.c_str();
  data.message = r.message.c_str();
  data.numbuttons = 2;
  data.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    engine::Log::Warning(std::string("The dialog cannot be shown: ") + SDL_GetError());
    return DialogChoice::Failed;
  }
  // A box closed with no button pressed leaves an id other than kYes, so it ends as No.
  return pressed == kYes ? DialogChoice::Yes : DialogChoice::No;
}
NativeDialog* gCurrent = nullptr;
}  // namespace

NativeDialog& NativeDialog::Current() {
  static DesktopNativeDialog desktop;
  return gCurrent ? *gCurrent : desktop;
}
void NativeDialog::SetCurrent(NativeDialog* dialog) { gCurrent = dialog; }

DesktopNativeDialog::~DesktopNativeDialog() {
  // Destroying a std::thread that is still joinable would terminate the program.
  if (thread_.joinable()) thread_.join();
}

bool DesktopNativeDialog::Show(const DialogRequest& request, Callback onChoice) {
  if (showing_.exchange(true)) return false;
  if (thread_.joinable()) thread_.join();  // the last dialog's thread has finished its work
  thread_ = std::thread([this, request, onChoice = std::move(onChoice)] {
    DialogChoice choice = Ask(request);
    showing_ = false;
    if (onChoice) onChoice(choice);
  });
  return true;
}

}  // namespace platform
