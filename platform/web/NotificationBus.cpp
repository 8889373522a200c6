#include "platform/NotificationBus.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace platform {

// The browser shows notifications only once the player has allowed them for
// the page; without that (or without the feature) a due one is one log line.
struct NotificationBus::Handles {
  unsigned next = 1;
};

NotificationBus::NotificationBus() : handles_(std::make_unique<Handles>()) {}

NotificationBus::~NotificationBus() = default;

std::optional<unsigned> NotificationBus::Notify(const LocalNotification& n) {
  const unsigned id = handles_->next++;
  // Called from the schedule's worker; the page's thread owns Notification.
  const int shown = MAIN_THREAD_EM_ASM_INT(
      {
        if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
        Module.chompNotes = Module.chompNotes || {};
        Module.chompNotes[$2] = new Notification(UTF8ToString($0), {body: UTF8ToString($1), tag: 'chomp' + $2});
        return 1;
      },
      n.title.c_str(), n.text.c_str(), id);
  if (!shown) {
    engine::Log::Info("Notification due (the browser does not allow notifications for this page): " + n.title);
    return std::nullopt;
  }
  return id;
}

void NotificationBus::Close(unsigned shownId) {
  MAIN_THREAD_EM_ASM(
      {
        var notes = Module.chompNotes || {};
        if (notes[$0]) { notes[$0].close(); delete notes[$0]; }
      },
      shownId);
}

// The page holds the wish until the player's next gesture: browsers ask only
// then, and a question at load would be refused out of hand.
void NotificationBus::AskPermission() {
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.chompAskNotifications) Module.chompAskNotifications();
  });
}

}  // namespace platform
