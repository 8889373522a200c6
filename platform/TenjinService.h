#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

/// The Tenjin attribution SDK as the framework calls it.
class TenjinService {
 public:
  /// The deferred deep-link answer: a map of strings.
  using DeeplinkCallback = std::function<void(const std::map<std::string, std::string>&)>;

  virtual ~TenjinService() = default;
  /// Opts the user in to tracking.
  virtual void OptIn() = 0;
  /// Opts the user out of tracking.
  virtual void OptOut() = 0;
  /// Connects (reports a session).
  virtual void Connect() = 0;
  /// Sends an event by name.
  virtual void SendEvent(const std::string& name) = 0;
  /// Sends an event by name with one string value.
  virtual void SendEvent(const std::string& name, const std::string& value) = 0;
  /// Asks for the deferred deep link; the callback may never be called.
  virtual void GetDeeplink(DeeplinkCallback callback) = 0;

  /// The SDK instance for the API key (the key is handed over, never recorded).
  static TenjinService& GetInstance(const std::string& apiKey);
  /// The service in use: the desktop stand-in unless a test installed another.
  static TenjinService& Current();
  /// Installs a service (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(TenjinService* service);
};

}  // namespace platform
