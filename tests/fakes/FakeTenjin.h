#pragma once

#include <optional>
#include <vector>

#include "platform/TenjinService.h"

namespace platform {

/// Records what the framework asks of Tenjin and answers the deep link with
/// `deeplink` when set; installs itself while alive.
class FakeTenjin final : public TenjinService {
 public:
  FakeTenjin() { SetCurrent(this); }
  ~FakeTenjin() override { SetCurrent(nullptr); }
  FakeTenjin(const FakeTenjin&) = delete;
  FakeTenjin& operator=(const FakeTenjin&) = delete;

  /// One sent event; value is empty for a name-only event.
  struct Event {
    std::string name;
    std::optional<std::string> value;
  };

  void OptIn() override { optedIn = true; }
  void OptOut() override { optedIn = false; }
  void Connect() override { ++connects; }
  void SendEvent(const std::string& name) override { events.push_back({name, std::nullopt}); }
  void SendEvent(const std::string& name, const std::string& value) override { events.push_back({name, value}); }
  void GetDeeplink(DeeplinkCallback callback) override {
    ++deeplinkRequests;
    if (deeplink && callback) callback(*deeplink);
  }

  /// Opt-in state (nothing until set).
  std::optional<bool> optedIn;
  /// Connect calls.
  int connects = 0;
  /// Deep-link requests.
  int deeplinkRequests = 0;
  /// The deep-link answer, if any.
  std::optional<std::map<std::string, std::string>> deeplink;
  /// Events sent, in order.
  std::vector<Event> events;
};

}  // namespace platform
