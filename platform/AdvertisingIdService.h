#pragma once

#include <functional>
#include <string>

namespace platform {

/// The device's advertising id, as the phone hands it out: asynchronously,
/// with whether the user allows ad tracking, or an error.
class AdvertisingIdService {
 public:
  using Callback = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  virtual ~AdvertisingIdService() = default;
  /// Asks for the id; the answer comes through the callback on the main thread.
  virtual void RequestAdvertisingId(Callback callback) = 0;

  /// The service in use: the desktop one unless a test installed another.
  static AdvertisingIdService& Current();
  /// Installs a service (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(AdvertisingIdService* service);
};

}  // namespace platform
