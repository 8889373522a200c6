/*
 * Shows and closes desktop notifications by calling the freedesktop notification service over
 * D-Bus. The public methods forward to Handles, which connects on first use and keeps either the
 * connection or the fact that connecting failed. Notify returns the id the desktop assigned, and
 * Close takes that id to withdraw the notification.
 */
#include "platform/NotificationBus.h"

#include <gio/gio.h>

#include <string>

#include "BuildSettings.h"
#include "engine/core/Log.h"

namespace platform {
namespace {
// Limits each call to the notification service, which blocks the calling thread; opening the
// connection is not covered by it.
constexpr int kCallTimeoutMs = 2000;
}  // namespace

// The session bus, opened by the worker on first need; a machine without one
// says so once and keeps the schedule only.
struct NotificationBus::Handles {
  GDBusConnection* connection = nullptr;
  bool failed = false;
  ~Handles() {
    // GIO shares the session connection within the process, so this gives up one reference and
    // does not close it.
    if (connection) g_object_unref(connection);
  }
  bool Open() {
    if (connection) return true;
    if (failed) return false;
    GError* error = nullptr;
    connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!connection) {
      // Not reset afterwards, so later calls return at once without another attempt or warning.
      failed = true;
      engine::Log::Warning(std::string("Desktop notifications are unavailable: ") + (error ? error->message : "no session bus"));
      if (error) g_error_free(error);
    }
    return connection != nullptr;
  }
  std::optional<unsigned> Notify(const LocalNotification& n) {
    if (!Open()) return std::nullopt;
    // Both builders stay empty, for no actions and no hints; g_variant_new consumes them, so they
    // need no clearing here.
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify",
        g_variant_new("(susssasa{sv}i)", build_settings::kProductName, 0u, "", n.title.c_str(), n.text.c_str(),
                      &actions, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (!reply) {
      engine::Log::Warning(std::string("A notification could not be shown: ") + (error ? error->message : "?"));
      if (error) g_error_free(error);
      return std::nullopt;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return id;
  }
  // Failures are dropped without a log line, and the error is still freed.
  void Close(unsigned desktopId) {
    if (!Open()) return;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "CloseNotification", g_variant_new("(u)", desktopId), nullptr,
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (reply) g_variant_unref(reply);
    if (error) g_error_free(error);
  }
};

NotificationBus::NotificationBus() : handles_(std::make_unique<Handles>()) {}

NotificationBus::~NotificationBus() = default;

std::optional<unsigned> NotificationBus::Notify(const LocalNotification& notification) {
  return handles_->Notify(notification);
}

void NotificationBus::Close(unsigned shownId) { handles_->Close(shownId); }

// The desktop shows notifications without asking.
void NotificationBus::AskPermission() {}

}  // namespace platform
