#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace platform {

/// How a fetch ended.
enum class RemoteFetchStatus { Completed, Canceled, Faulted };

/// The remote-configuration service: server values by key, fetched with a
/// cache lifetime, activated on request, with defaults for keys the server
/// lacks. Every value is held as text and read as the type asked for.
class RemoteConfigService {
 public:
  using FetchCallback = std::function<void(RemoteFetchStatus)>;
  virtual ~RemoteConfigService() = default;

  /// Developer mode: more logging, no throttling.
  virtual void SetDeveloperMode(bool enabled) = 0;
  /// True in developer mode.
  virtual bool DeveloperMode() const = 0;
  /// The values answered for keys that no activated value has.
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
  /// Fetches unless the values fetched last are younger than cacheExpiration.
  /// `done` comes once, on a thread of the service; timeoutSeconds bounds the
  /// network wait (zero or less: the service's own upper bound).
  virtual void FetchAsync(TimeSpan cacheExpiration, double timeoutSeconds, FetchCallback done) = 0;
  /// Makes the fetched values the active ones; true when there were new ones.
  virtual bool ActivateFetched() = 0;
  /// Every key with an active or a default value, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  /// The active value of a key, else its default; nothing when neither exists.
  virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
  /// Asks for the installation's token; the answer (nothing on failure) comes on a thread of the service.
  virtual void GetInstanceToken(std::function<void(std::optional<std::string>)> done) = 0;

  /// A value read as a boolean: "true", "1", "yes" or "on" (any case) are true.
  static bool AsBool(const std::string& text);
  /// A value read as a 64-bit integer; 0 when it is not one.
  static long long AsLong(const std::string& text);
  /// A value read as a double; 0 when it is not a finite number.
  static double AsDouble(const std::string& text);
  /// A value read as a float: AsDouble narrowed, held to the float range.
  static float AsFloat(const std::string& text);

  /// The service in use: the desktop one unless a test installed another.
  static RemoteConfigService& Current();
  /// Installs a service (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(RemoteConfigService* service);
};

}  // namespace platform
