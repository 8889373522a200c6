#pragma once

#include <optional>
#include <vector>

#include "framework/notifications/ReengagementNotification.h"
#include "framework/remoteconfig/RemoteConfigJson.h"

namespace Orvane {

/// The re-engagement set: {"notifications": [ {title, body, badge, delay, time, repeat}, ... ]}.
class ReengagementRemoteConfig : public RemoteConfig::RemoteConfigJson {
 public:
  /// The entries; nothing when the text had no array.
  std::optional<std::vector<ReengagementNotification>> notifications;

  bool ReadJson(const nlohmann::json& document) override;
  /// Keeps, in order, the entries that validate and fire after `now`, and returns them.
  std::vector<ReengagementNotification> GetValidNotifications(const platform::LocalDateTime& now);
  /// The set as JSON text.
  std::string ToString() const;
  /// A set read from JSON text; nothing when the text is not a JSON object.
  static std::optional<ReengagementRemoteConfig> FromText(const std::string& text);
};

}  // namespace Orvane
