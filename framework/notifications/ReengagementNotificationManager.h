#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "framework/core/SettingsObject.h"
#include "framework/notifications/ReengagementRemoteConfig.h"

namespace Orvane {

/// Calls a lapsed player back with local notifications. The set is JSON
/// text: a default in the asset, replaced by the remote value
/// "reengagement". It is scheduled when the app goes to the background and
/// hidden and cancelled when it comes back, so it only reaches a player who left.
class ReengagementNotificationManager : public SettingsObject<ReengagementNotificationManager> {
 public:
  /// Where the set comes from in a development build.
  enum class Mode { DefaultJson = 0, RemoteConfig = 1 };
  static constexpr const char* ReengagementRemoteConfigKey = "reengagement";
  static constexpr int IdOffset = 1000000000;
  /// The most notifications scheduled at once, whatever the set asks for.
  static constexpr int MaxScheduledNotifications = 1000;

  /// Set up even while the platform does not report notifications as allowed.
  bool enablesOnInstall = false;
  /// The default set, as JSON text.
  std::string defaultReengagementRemoteConfigJson;
  /// Writes the information lines (development builds only).
  bool showsDebugLog = false;
  Mode modeInDevelopmentBuild = Mode::DefaultJson;

  void ReadSettings(SettingsReader& reader);
  /// The only entry; everything else follows from the app's moves.
  void Init() override;
  /// The accepted set, if any.
  const std::optional<ReengagementRemoteConfig>& Config() const { return reengagementConfig; }
  /// Schedules the accepted set (on going to the background).
  void ScheduleReengagementNotifications();
  /// Hides and cancels what was scheduled (on coming back).
  void HideAndCancelReengagementNotifications();

 private:
  friend class SettingsObject<ReengagementNotificationManager>;
  ReengagementNotificationManager() = default;
  void LoadReengagementNotifications();
  bool ValidateReengagementRemoteConfig(std::optional<ReengagementRemoteConfig> set);
  void ShowLog(const std::string& message) const;

  std::optional<ReengagementRemoteConfig> reengagementConfig;
  engine::EventHandle onSuspend, onResume;
};

}  // namespace Orvane
