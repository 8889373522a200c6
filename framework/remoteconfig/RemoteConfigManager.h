#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/ActionContainer.h"
#include "framework/core/SettingsObject.h"
#include "framework/remoteconfig/RemoteConfigBinding.h"
#include "framework/remoteconfig/RemoteConfigJson.h"
#include "framework/remoteconfig/RemoteConfigurable.h"
#include "framework/user/SerialTimeSpan.h"
#include "platform/OutsideJson.h"

namespace engine {
class SceneManager;
}

namespace Orvane {
class ApplicationStatusDetector;
}

namespace Orvane::RemoteConfig {

/// The remote configuration: fetches the server's values with a cache
/// lifetime and a time-out, activates them, answers typed look-ups with the
/// caller's default, runs the one A/B-test fetch other parts wait for, and
/// writes new values into the bound members of scene components.
///
/// Fetch outcomes and time-outs are both delivered on the main thread, and
/// each fetch reports once: whichever of its end and its time-out comes
/// first. A fetch that ends after its time-out still keeps what it fetched
/// for the next activation.
class RemoteConfigManager : public SettingsObject<RemoteConfigManager> {
 public:
  /// Why a fetch reported what it did.
  enum class Error { None = 0, Timeout = 1, Canceled = 2, Faulted = 3 };
  /// Where the A/B-test fetch stands.
  enum class FetchStateForABTest { Idle = 0, Fetching = 1, Fetched = 2, Error = 3 };
  using FetchedEventHandler = std::function<void(Error)>;

  /// The key of the server's choice of ad mediation.
  static constexpr const char* KeyForAdMediation = "ad_mediation";
  /// How old cached values may be by default.
  static SerialTimeSpan DefaultCacheExpiration() { return SerialTimeSpan::CreateFromTotalHours(12); }
  /// The fetch time-out by default.
  static SerialTimeSpan DefaultTimeout() { return SerialTimeSpan::CreateFromTotalSeconds(30); }

  /// How old cached values may be before a fetch goes to the server.
  SerialTimeSpan cacheExpiration = DefaultCacheExpiration();
  /// Fetch time-out; zero or less: none.
  SerialTimeSpan timeout = DefaultTimeout();
  /// The A/B-test fetch is allowed.
  bool isABTesting = false;
  /// The consent flow waits for the A/B-test fetch to choose the ad mediation.
  bool isABTestingForAdMediation = false;
  /// Debug settings also in a release build.
  bool isForcedDebugMode = false;
  /// Default values handed to the service, as text.
  std::map<std::string, std::string> defaults;
  /// Where the desktop service fetches from (the command line may override it).
  std::string address;

  void ReadSettings(SettingsReader& reader);
  void Init() override;
  /// The address the asset names; one without a scheme is a file in the assets folder.
  std::string ServerAddress() const;

  bool IsABTesting() const { return isABTesting; }
  bool IsABTestingForAdMediation() const { return isABTestingForAdMediation; }
  /// Switches the service's developer mode on in a development build (or when forced) and logs the instance token.
  void SetForDebug();
  /// Every binding adds its default once; then all defaults go to the service.
  void SetDefaults();
  /// Zero in a development build (every fetch goes to the server), else cacheExpiration.
  SerialTimeSpan GetCacheExpiration() const;

  /// Fetches; missing arguments are GetCacheExpiration() and timeout.
  void FetchAsync(std::function<void(Error)> callback = nullptr);
  void FetchAsync(SerialTimeSpan cacheExpiration, SerialTimeSpan timeout, std::function<void(Error)> callback);
  /// The common fetch step.
  void Fetch(SerialTimeSpan cacheExpiration, std::function<void(Error)> callback, SerialTimeSpan timeout);
  /// Fetches, then activates whatever the outcome; the callback gets the activation's result.
  void FetchAsyncAndActivateFetched(std::function<void(bool)> callback = nullptr);
  void FetchAsyncAndActivateFetched(SerialTimeSpan cacheExpiration, SerialTimeSpan timeout,
                                    std::function<void(bool)> callback);
  /// Keeps every request to the service (fetches, the instance token) back until ReleaseFetches;
  /// the consent flow calls it as it starts, since each request names this installation.
  void HoldFetches();
  /// HoldFetches for the manager to come as well: one made afterwards holds from its own start-up
  /// (its instance token included) until ReleaseFetches.
  static void HoldFetchesFromStart();
  /// The consent answer: held requests run when allowed; when not, fetches answer Faulted without
  /// asking the server (cached and default values stay) and the token is never asked for.
  void ReleaseFetches(bool allowed);
  /// True while requests wait for the consent answer.
  bool IsHoldingFetches() const { return fetchGate == FetchGate::Held; }
  /// Activates what was fetched, then updates every binding; the service's result.
  bool ActivateFetched();
  /// The A/B-test fetch; runs at most once per launch.
  void FetchAsyncAndActivateForABTest();
  void FetchAsyncAndActivateForABTest(SerialTimeSpan cacheExpiration);
  /// Calls onSuccess or onFailure when the A/B-test fetch has ended (at once when it has).
  void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void(Error)> onFailure);
  FetchStateForABTest fetchState() const { return fetchStateForABTest; }
  Error errorOnFetched() const { return errorOnFetchedForABTest; }

  bool GetBool(const std::string& key, bool defaultValue);
  int GetInt(const std::string& key, int defaultValue);
  long long GetLong(const std::string& key, long long defaultValue);
  float GetFloat(const std::string& key, float defaultValue);
  double GetDouble(const std::string& key, double defaultValue);
  std::string GetString(const std::string& key, const std::string& defaultValue);
  /// The key's JSON text read into a T (a RemoteConfigJson); the default when it is empty or does not fit.
  template <class T>
  std::optional<T> GetJson(const std::string& key, std::optional<T> defaultValue = std::nullopt);
  /// The packaged text asset (under the assets folder) whose path the key holds; the default when none.
  std::optional<std::string> GetResource(const std::string& key, std::optional<std::string> defaultValue = std::nullopt);
  /// True when the service knows the key; otherwise a warning names it.
  bool ContainsKey(const std::string& key);

  /// Binds the marked members of the active scene's root components.
  void RegisterRemoteConfigValuesInCurrentScene();
  /// Binds the marked members of a scene's root components, then sets the defaults.
  void RegisterRemoteConfigValuesInScene(engine::SceneManager& scene);
  /// The bindings by key.
  const std::map<std::string, std::unique_ptr<RemoteConfigBinding>>& Bindings() const { return remoteConfigBindings; }

 private:
  friend class SettingsObject<RemoteConfigManager>;
  RemoteConfigManager() = default;
  void BindComponent(engine::Component& component);
  ApplicationStatusDetector* Host();
  void OnABTestFetched(Error error);
  std::optional<std::string> StringValue(const std::string& key);
  // Runs `request` now, later (once allowed) or never; false when it is refused.
  bool WhenAllowed(std::function<void()> request);

  enum class FetchGate { Open, Held, Refused };
  FetchGate fetchGate = FetchGate::Open;
  bool fetchGateSettled = false;
  std::vector<std::function<void()>> heldRequests;

  std::map<std::string, std::unique_ptr<RemoteConfigBinding>> remoteConfigBindings;
  std::map<std::type_index, RemoteConfigMemberInfoPackage> remoteConfigMemberInfoPerType;
  std::vector<FetchedEventHandler> onFetchedForABTest;
  std::mutex listenersMutex;
  Error errorOnFetchedForABTest = Error::None;
  FetchStateForABTest fetchStateForABTest = FetchStateForABTest::Idle;
  std::shared_ptr<ActionContainer> inbox = std::make_shared<ActionContainer>(nullptr);
  engine::Ref<ApplicationStatusDetector> pumpHost;
};

template <class T>
std::optional<T> RemoteConfigManager::GetJson(const std::string& key, std::optional<T> defaultValue) {
  static_assert(std::is_base_of_v<RemoteConfigJson, T>, "GetJson reads RemoteConfigJson types");
  std::optional<std::string> text = StringValue(key);
  if (!text || text->empty()) return defaultValue;
  nlohmann::json document = platform::OutsideJson::Parse(*text);
  if (document.is_discarded()) return defaultValue;
  T object{};
  if (!object.ReadJson(document)) return defaultValue;
  object.Json = *text;
  object.ConfigKey = key;
  return object;
}

}  // namespace Orvane::RemoteConfig
