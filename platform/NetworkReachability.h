#pragma once

namespace platform {

/// Whether the device can reach the internet now.
class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  /// True when a network is reachable.
  virtual bool IsReachable() const = 0;

  /// The service in use: the desktop one unless a test installed another.
  static NetworkReachability& Current();
  /// Installs a service (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(NetworkReachability* service);
};

}  // namespace platform
