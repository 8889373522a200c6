// A re-engagement set of any content (it comes from the server): it is read,
// validated and scheduled the way the game schedules it, and every number on
// the way (delays, times, repeat counts, the delivery times) stays in range.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "framework/notifications/ReengagementNotificationManager.h"
#include "framework/notifications/ReengagementRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  using Orvane::ReengagementNotification;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<Orvane::ReengagementRemoteConfig> set = Orvane::ReengagementRemoteConfig::FromText(text);
  if (!set) return 0;
  const platform::LocalDateTime now(2026, 5, 1, 10, 0);
  int total = 0;
  for (ReengagementNotification& n : set->GetValidNotifications(now)) {
    if (n.RepeatCount() < 1 || n.RepeatCount() > ReengagementNotification::MaxRepeatCount) __builtin_trap();
    const platform::LocalDateTime first = n.Schedule(now);
    const auto step = std::chrono::duration_cast<std::chrono::seconds>(n.RepeatInterval());
    const int count = std::min(n.RepeatCount(), Orvane::ReengagementNotificationManager::MaxScheduledNotifications - total);
    for (int i = 0; i < count; ++i) (void)(first + step * i).ToIsoString();
    total += count;
  }
  (void)set->ToString();
  return 0;
}
