#include "framework/notifications/ReengagementRemoteConfig.h"

#include "platform/OutsideJson.h"

namespace Orvane {

bool ReengagementRemoteConfig::ReadJson(const nlohmann::json& document) {
  if (!document.is_object()) return false;
  notifications.reset();
  // A set without its list is no set: the caller falls back to the default
  // one instead of quietly scheduling nothing.
  auto list = document.find("notifications");
  if (list == document.end() || !list->is_array()) return false;
  std::vector<ReengagementNotification> read;
  for (const auto& item : *list) {
    if (!item.is_object()) continue;  // an entry that is not an object is no notification
    read.push_back(item.get<ReengagementNotification>());
  }
  notifications = std::move(read);
  return true;
}

std::vector<ReengagementNotification> ReengagementRemoteConfig::GetValidNotifications(const platform::LocalDateTime& now) {
  if (!notifications) return {};
  std::vector<ReengagementNotification> kept;
  for (auto& n : *notifications) {
    // Validate runs before the copy, so the kept entries carry their parsed times. An entry due
    // exactly at `now` is dropped.
    if (n.Validate() && n.Schedule(now) > now) kept.push_back(n);
  }
  notifications = kept;
  return kept;
}

std::string ReengagementRemoteConfig::ToString() const {
  nlohmann::json list = nlohmann::json::array();
  if (notifications) {
    for (const auto& n : *notifications) list.push_back(n);
  }
  return nlohmann::json{{"notifications", list}}.dump();
}

std::optional<ReengagementRemoteConfig> ReengagementRemoteConfig::FromText(const std::string& text) {
  auto document = platform::OutsideJson::Parse(text);
  if (document.is_discarded()) return std::nullopt;
  ReengagementRemoteConfig set;
  if (!set.ReadJson(document)) return std::nullopt;
  set.Json = text;
  return set;
}

}  // namespace Orvane
