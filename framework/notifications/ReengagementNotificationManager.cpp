/*
 * Schedules a set of local notifications when the app is suspended and takes them back when it
 * resumes. Init waits for the notification service; the set is then loaded from the default text
 * or the remote configuration, pruned to its valid entries and kept in reengagementConfig. The
 * suspend and resume listeners are added after a set is accepted. A count in the encrypted
 * preferences ties both sides together: scheduling numbers its notifications upward from IdOffset
 * + 1, and cancelling rebuilds the same ids from the count.
 */
#include "framework/notifications/ReengagementNotificationManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/core/ApplicationStatusDetector.h"
#include "framework/remoteconfig/RemoteConfigManager.h"
#include "framework/storage/EncryptedPrefs.h"
#include "platform/LocalNotificationService.h"

namespace Orvane {
namespace {
using Prefs = IOUtility::EncryptedPrefs;
platform::LocalNotificationService& Service() { return platform::LocalNotificationService::Current(); }

ApplicationStatusDetector* Detector() {
  return engine::Engine::HasCurrent() ? ApplicationStatusDetector::Instance() : nullptr;
}
}  // namespace

void ReengagementNotificationManager::ReadSettings(SettingsReader& reader) {
  reader.Field("enablesOnInstall", enablesOnInstall);
  reader.Field("defaultReengagementRemoteConfigJson", defaultReengagementRemoteConfigJson);
  reader.Field("showsDebugLog", showsDebugLog);
  // The enum is read through an int, and a value other than 1 ends up as DefaultJson.
  int mode = static_cast<int>(modeInDevelopmentBuild);
  reader.Field("modeInDevelopmentBuild", mode);
  modeInDevelopmentBuild = mode == 1 ? Mode::RemoteConfig : Mode::DefaultJson;
}

void ReengagementNotificationManager::ShowLog(const std::string& message) const {
  if (showsDebugLog && engine::Application::isDevelopmentBuild()) engine::Log::Info(message);
}

void ReengagementNotificationManager::Init() {
  if (IsInitialized()) return;
  SetIsInitialized(true);
  if (!Service().IsNotificationAllowed() && !enablesOnInstall) return;
  // The listener is registered before Initialize is called, so it is in place even if the service
  // becomes ready during that call.
  const bool ready = Service().IsInitialized();
  // Settings objects live for the whole process, so `this` outlives every listener.
  Service().WhenInitialized([this] { LoadReengagementNotifications(); });
  if (!ready) Service().Initialize(true, 0, false);
}

// Starts from nothing: the old set and both listeners go first, so a second load cannot leave two
// schedulers on the same event.
void ReengagementNotificationManager::LoadReengagementNotifications() {
  reengagementConfig.reset();
  if (ApplicationStatusDetector* detector = Detector()) {
    detector->OnSuspend.Remove(onSuspend);
    detector->OnResume.Remove(onResume);
  }
  onSuspend = onResume = {};
  if (engine::Application::isDevelopmentBuild() && modeInDevelopmentBuild == Mode::DefaultJson) {
    ValidateReengagementRemoteConfig(ReengagementRemoteConfig::FromText(defaultReengagementRemoteConfigJson));
    return;
  }
  auto& remote = RemoteConfig::RemoteConfigManager::Instance();
  // The activation result is ignored on purpose: after a failed fetch GetJson may still find a
  // usable set, and the default text steps in when it does not.
  remote.FetchAsyncAndActivateFetched(remote.GetCacheExpiration(), remote.timeout, [this](bool) {
    auto set = RemoteConfig::RemoteConfigManager::Instance().GetJson<ReengagementRemoteConfig>(ReengagementRemoteConfigKey);
    if (!set) set = ReengagementRemoteConfig::FromText(defaultReengagementRemoteConfigJson);
    ValidateReengagementRemoteConfig(std::move(set));
  });
}

bool ReengagementNotificationManager::ValidateReengagementRemoteConfig(std::optional<ReengagementRemoteConfig> set) {
  if (!set) {
    ShowLog("NO reengagement notifications.");
    return false;
  }
  // Counting also prunes: GetValidNotifications writes the kept entries back into the set, so the
  // set moved below holds no rejected ones.
  const size_t count = set->GetValidNotifications(platform::LocalDateTime::Now()).size();
  if (count == 0) {
    ShowLog("NO valid reengagement notifications. The config may be wrong.");
    return false;
  }
  reengagementConfig = std::move(set);
  if (ApplicationStatusDetector* detector = Detector()) {
    onSuspend = detector->OnSuspend.Add([this] { ScheduleReengagementNotifications(); });
    onResume = detector->OnResume.Add([this](platform::TimeSpan) { HideAndCancelReengagementNotifications(); });
  }
  Service().WhenInitialized([] { platform::LocalNotificationService::Current().EnablePushNotification(); });
  ShowLog(std::to_string(count) + " valid reengagement notifications. " + reengagementConfig->ToString());
  return true;
}

void ReengagementNotificationManager::ScheduleReengagementNotifications() {
  if (!reengagementConfig || !reengagementConfig->notifications) return;
  const platform::LocalDateTime now = platform::LocalDateTime::Now();
  std::vector<platform::LocalNotification> batch;
  int total = 0;
  for (auto& n : *reengagementConfig->notifications) {
    // Validate answers its stored result here, since the entries were already checked when the set
    // was accepted.
    if (!n.Validate()) continue;
    // The set comes from the server; however many it lists, the schedule stays small.
    const int count = std::min(n.RepeatCount(), MaxScheduledNotifications - total);
    // With entries asking for 400 and 700 deliveries, the first gets 400, the second min(700, 1000
    // - 400) = 600, and the loop ends at 1000.
    if (count < n.RepeatCount()) {
      engine::Log::Warning("Only " + std::to_string(MaxScheduledNotifications) +
                           " reengagement notifications are scheduled; the rest of the set is left out.");
    }
    const platform::LocalDateTime first = n.Schedule(now);
    const auto step = std::chrono::duration_cast<std::chrono::seconds>(n.RepeatInterval());
    for (int i = 0; i < count; ++i) {
      platform::LocalNotification out;
      // Ids run on without gaps across entries: three deliveries take 1000000001 to 1000000003 and
      // the next entry starts at 1000000004. Cancelling relies on this, as it knows just the
      // count.
      out.id = IdOffset + 1 + total + i;
      // Without a title the body moves up into the title, and Body() supplies the default text
      // below it.
      out.title = n.Title().empty() ? n.body : n.Title();
      out.text = n.Body();
      out.badge = n.Badge();
      out.when = first + step * i;
      batch.push_back(std::move(out));
    }
    total += count;
    if (total >= MaxScheduledNotifications) break;
  }
  Service().ScheduleAll(batch);
  // The remote key's name doubles as the preference key of the count.
  Prefs::SetEncryptedInt(ReengagementRemoteConfigKey, total);
  Prefs::Commit();
  ShowLog("Schedule and save " + std::to_string(total) + " notifications in total.");
}

void ReengagementNotificationManager::HideAndCancelReengagementNotifications() {
  // The stored count is outside data too: no more ids than were ever scheduled are walked.
  const int n = std::clamp(Prefs::LoadEncryptedInt(ReengagementRemoteConfigKey, 0), 0, MaxScheduledNotifications);
  std::vector<int> ids;
  // This range must match the ids given out in ScheduleReengagementNotifications; with no stored
  // count it is empty.
  for (int id = IdOffset + 1; id <= IdOffset + n; ++id) {
    Service().Hide(id);
    ids.push_back(id);
  }
  Service().CancelAll(ids);
  Prefs::DeleteEncryptedKey(ReengagementRemoteConfigKey);
  Prefs::Commit();  // committed at once, like the count, so a crash never leaves a stale count behind
  if (n > 0) ShowLog("Hide and cancel " + std::to_string(n) + " notifications.");
}

}  // namespace Orvane
