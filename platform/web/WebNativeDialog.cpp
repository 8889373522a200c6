/*
 * Passes a yes/no question to a panel in the page and returns at once; the answer arrives later
 * through the exported C function, which calls Answer. One question can be open at a time, guarded
 * by showing_.
 */
#include "platform/web/WebNativeDialog.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace platform {
namespace {
NativeDialog* gCurrent = nullptr;

// The page's answer goes to this instance directly, even when SetCurrent has installed another
// dialog.
WebNativeDialog& Web() {
  static WebNativeDialog web;
  return web;
}
}  // namespace

NativeDialog& NativeDialog::Current() { return gCurrent ? *gCurrent : Web(); }
void NativeDialog::SetCurrent(NativeDialog* dialog) { gCurrent = dialog; }

bool WebNativeDialog::Show(const DialogRequest& request, Callback onChoice) {
  if (showing_.exchange(true)) return false;
  onChoice_ = std::move(onChoice);
  // The page's panel calls back with the answer; chomp_dialog_answer hands it here.
  const int asked = MAIN_THREAD_EM_ASM_INT(
      {
        if (!Module.chompDialog) return 0;
        Module.chompDialog(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), UTF8ToString($3),
                           function(yes) { Module._chomp_dialog_answer(yes ? 1 : 0); });
        return 1;
      },
      request.title.c_str(), request.message.c_str(), request.yesLabel.c_str(), request.noLabel.c_str());
  if (!asked) {
    engine::Log::Warning("The page has no dialog panel; the question was not asked");
    // The callback hears Failed before Show returns, and Show still returns true.
    Answer(-1);
  }
  return true;
}

void WebNativeDialog::Answer(int choice) {
  // Moved out and the flag cleared first, so the callback may itself show the next question.
  Callback done = std::move(onChoice_);
  onChoice_ = nullptr;
  showing_ = false;
  if (done) done(choice < 0 ? DialogChoice::Failed : choice ? DialogChoice::Yes : DialogChoice::No);
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void chomp_dialog_answer(int choice) { platform::Web().Answer(choice); }
