/*
 * Fetches key-value settings from the remote configuration service, activates them and hands them
 * out through typed getters or writes them into bound component members. A fetch passes the
 * consent gate, goes to the service, and its answer returns through an inbox emptied on the host's
 * update, while a timer may answer first. Activation then refreshes the bindings. Binding a
 * scene's components collects their member values as defaults, which SetDefaults merges with the
 * configured ones and gives to the service. Requests made while the gate is held wait until
 * ReleaseFetches replays them.
 */
#include "framework/remoteconfig/RemoteConfigManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/core/ApplicationStatusDetector.h"
#include "framework/core/ComponentExtensions.h"
#include "framework/remoteconfig/RemoteConfigBindingFactory.h"
#include "platform/HttpRemoteConfig.h"
#include "platform/RemoteConfigService.h"

namespace Orvane::RemoteConfig {
namespace {
platform::RemoteConfigService& Service() { return platform::RemoteConfigService::Current(); }

std::string DefaultText(const RemoteConfigDefault& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // Booleans are spelled out because a plain stream would write 1 or 0.
        if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, std::string>) return v;
        else {
          std::ostringstream out;
          out << v;
          return out.str();
        }
      },
      value);
}

// Timeout does not come from here; the timer in Fetch reports it. The return after the switch
// covers a status outside the listed ones.
RemoteConfigManager::Error ErrorOf(platform::RemoteFetchStatus status) {
  switch (status) {
    case platform::RemoteFetchStatus::Completed: return RemoteConfigManager::Error::None;
    case platform::RemoteFetchStatus::Canceled: return RemoteConfigManager::Error::Canceled;
    case platform::RemoteFetchStatus::Faulted: return RemoteConfigManager::Error::Faulted;
  }
  return RemoteConfigManager::Error::Faulted;
}

// A token is an identifier another party could use to reach this install; the
// log gets enough of it to tell installs apart, never all of it.
std::string Shortened(const std::string& token) { return token.size() <= 8 ? token : token.substr(0, 8) + "..."; }
}  // namespace

namespace {
// Set by the consent flow before the manager may exist; its start-up asks nothing until the answer.
bool& HoldAtStart() {
  // A function-local static is created on first use, so the flag can be set before the manager is
  // built.
  static bool hold = false;
  return hold;
}
}  // namespace

void RemoteConfigManager::ReadSettings(SettingsReader& reader) {
  reader.Object("cacheExpiration", cacheExpiration);
  reader.Object("timeout", timeout);
  reader.Field("isABTesting", isABTesting);
  reader.Field("isABTestingForAdMediation", isABTestingForAdMediation);
  reader.Field("isForcedDebugMode", isForcedDebugMode);
  reader.Field("defaults", defaults);
  reader.Field("address", address);
}

void RemoteConfigManager::Init() {
  if (IsInitialized()) return;
  SetIsInitialized(true);
  fetchStateForABTest = FetchStateForABTest::Idle;
  // The hold has to come before SetForDebug, which already sends a token request through the gate.
  if (HoldAtStart()) HoldFetches();
  // Just the HTTP implementation takes an address; with another service the cast gives null and
  // the setting is not used.
  if (auto* desktop = dynamic_cast<platform::HttpRemoteConfig*>(&Service())) desktop->SetAddress(ServerAddress());
  SetForDebug();
  SetDefaults();
  if (ApplicationStatusDetector* host = Host()) {
    // Values that were fetched but not yet activated are activated as the app quits.
    host->OnQuit.Add([] { RemoteConfigManager::Instance().ActivateFetched(); });
  }
}

std::string RemoteConfigManager::ServerAddress() const {
  // An address without a scheme names a document shipped in the assets folder.
  if (address.empty() || address.find("://") != std::string::npos || !engine::Engine::HasCurrent()) return address;
  return "file://" + (std::filesystem::path(engine::Application::assetsPath()) / address).string();
}

void RemoteConfigManager::SetForDebug() {
  if (!engine::Application::isDevelopmentBuild() && !isForcedDebugMode) return;
  Service().SetDeveloperMode(true);
  WhenAllowed([] {
    Service().GetInstanceToken([](std::optional<std::string> token) {
      if (token) engine::Log::Info("Instance ID Token " + Shortened(*token));
    });
  });
}

void RemoteConfigManager::HoldFetches() {
  // Once ReleaseFetches has settled the answer, a late hold changes nothing; otherwise requests
  // could wait for an answer that has already been given.
  if (!fetchGateSettled) fetchGate = FetchGate::Held;
}

void RemoteConfigManager::HoldFetchesFromStart() {
  // The flag is set before Instance() is called, so an Init that runs later finds it; the direct
  // call covers a manager that is already initialized.
  HoldAtStart() = true;
  Instance().HoldFetches();
}

void RemoteConfigManager::ReleaseFetches(bool allowed) {
  HoldAtStart() = false;
  fetchGateSettled = true;
  fetchGate = allowed ? FetchGate::Open : FetchGate::Refused;
  if (!allowed) engine::Log::Info("The remote configuration asks no server: the player did not consent.");
  // The gate is set before the replay, so a replayed Fetch sees the final answer, and after a
  // refusal it reports Faulted instead of leaving its caller waiting. The list is swapped out
  // first because a request may add to heldRequests, which would invalidate the loop's iterators.
  std::vector<std::function<void()>> waiting;
  waiting.swap(heldRequests);
  for (auto& request : waiting) request();
}

// True means the request ran now or was queued; false means it was dropped and will not be called.
bool RemoteConfigManager::WhenAllowed(std::function<void()> request) {
  switch (fetchGate) {
    case FetchGate::Open: request(); return true;
    case FetchGate::Held: heldRequests.push_back(std::move(request)); return true;
    case FetchGate::Refused: return false;
  }
  return false;
}

// Bindings override configured defaults of the same key. A binding registers itself once, so its
// value must be kept in defaults: a member holding 2.5 is stored as "2.5" on the first call, and a
// second call still collects it from there although the binding adds nothing.
void RemoteConfigManager::SetDefaults() {
  std::map<std::string, RemoteConfigDefault> collected;
  for (const auto& [key, text] : defaults) collected[key] = text;
  for (const auto& [key, binding] : remoteConfigBindings) binding->RegisterSelfWith(collected);
  for (const auto& [key, value] : collected) defaults[key] = DefaultText(value);
  Service().SetDefaults(defaults);
}

SerialTimeSpan RemoteConfigManager::GetCacheExpiration() const {
  // Development builds use a zero expiration whatever the setting says.
  return engine::Application::isDevelopmentBuild() ? SerialTimeSpan::Zero() : cacheExpiration;
}

void RemoteConfigManager::FetchAsync(std::function<void(Error)> callback) {
  Fetch(GetCacheExpiration(), std::move(callback), timeout);
}

void RemoteConfigManager::FetchAsync(SerialTimeSpan expiration, SerialTimeSpan wait, std::function<void(Error)> callback) {
  Fetch(expiration, std::move(callback), wait);
}

// Null without a running engine; callers then do without the update hook and the timer.
ApplicationStatusDetector* RemoteConfigManager::Host() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return ApplicationStatusDetector::Instance();
}


// Reports to the callback at most once, with the service's answer, Timeout, or Faulted when the
// gate is refused. A refused fetch calls back before this method returns, so callers must be ready
// for that.
void RemoteConfigManager::Fetch(SerialTimeSpan expiration, std::function<void(Error)> callback, SerialTimeSpan wait) {
  if (fetchGate == FetchGate::Held) {
    heldRequests.push_back([expiration, callback, wait] { RemoteConfigManager::Instance().Fetch(expiration, callback, wait); });
    return;
  }
  if (fetchGate == FetchGate::Refused) {
    if (callback) callback(Error::Faulted);
    return;
  }
  // The update hook is added while pumpHost is unset, so repeated fetches share one hook. It holds
  // the inbox weakly and does nothing once the inbox is gone.
  if (!pumpHost) {
    if (ApplicationStatusDetector* host = Host()) {
      pumpHost = host;
      std::weak_ptr<ActionContainer> queue = inbox;
      ComponentExtensions::DoOnEveryUpdate(*host, [queue](float) {
        if (auto q = queue.lock()) q->Invoke();
      });
    }
  }
  // The service's answer and the timer share this flag, and the atomic exchange lets the first one
  // through. With a wait of 10 s and an answer after 12 s, the callback gets Timeout at 10 s and
  // the late answer is dropped.
  auto reported = std::make_shared<std::atomic<bool>>(false);
  auto report = [reported, callback](Error error) {
    if (reported->exchange(true)) return;
    if (callback) callback(error);
  };
  const double seconds = wait.ToTotalSeconds();
  std::weak_ptr<ActionContainer> queue = inbox;
  // Decided here and captured by value, so the completion, which may run on another thread, does
  // not have to read pumpHost.
  const bool onMainThread = static_cast<bool>(pumpHost);
  Service().FetchAsync(expiration.ToTimeSpan(), seconds, [queue, report, onMainThread](platform::RemoteFetchStatus s) {
    auto q = queue.lock();
    // Queued answers run at the host's next update; without a host the callback runs directly on
    // whichever thread the service completes on.
    if (onMainThread && q) q->Add([report, s] { report(ErrorOf(s)); });
    else report(ErrorOf(s));
  });
  // A wait of zero or less starts no timer here, and neither does a missing host; the callback
  // then depends on the service alone.
  if (seconds > 0 && pumpHost) {
    ComponentExtensions::DoAfterSecondsRealtime(*pumpHost, static_cast<float>(seconds), [report, reported, seconds] {
      if (reported->load()) return;
      engine::Log::Warning("The remote configuration did not answer within " + std::to_string(static_cast<int>(seconds)) +
                           " s; the values in use stay.");
      report(Error::Timeout);
    });
  }
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(std::function<void(bool)> callback) {
  FetchAsyncAndActivateFetched(GetCacheExpiration(), timeout, std::move(callback));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(SerialTimeSpan expiration, SerialTimeSpan wait,
                                                       std::function<void(bool)> callback) {
  // The fetch error is not passed on: activation is tried after a timeout or refusal too, and the
  // callback's bool tells whether activation succeeded, not whether the fetch did.
  Fetch(
      expiration,
      [callback](Error) {
        const bool activated = RemoteConfigManager::Instance().ActivateFetched();
        if (callback) callback(activated);
      },
      wait);
}

bool RemoteConfigManager::ActivateFetched() {
  const bool result = Service().ActivateFetched();
  // Bindings are refreshed even when nothing new was activated, so one made since the last
  // activation also gets the service's value.
  for (const auto& [key, binding] : remoteConfigBindings) binding->UpdateValue();
  return result;
}

void RemoteConfigManager::FetchAsyncAndActivateForABTest() { FetchAsyncAndActivateForABTest(GetCacheExpiration()); }

void RemoteConfigManager::FetchAsyncAndActivateForABTest(SerialTimeSpan expiration) {
  // Leaving Idle blocks further calls, and neither success nor failure leads back to it, so a
  // failed test fetch is not retried by calling again.
  if (!isABTesting || fetchStateForABTest != FetchStateForABTest::Idle) return;
  fetchStateForABTest = FetchStateForABTest::Fetching;
  Fetch(expiration, [](Error error) { RemoteConfigManager::Instance().OnABTestFetched(error); }, timeout);
}

void RemoteConfigManager::OnABTestFetched(Error error) {
  if (error != Error::None) {
    errorOnFetchedForABTest = error;
    fetchStateForABTest = FetchStateForABTest::Error;
  } else {
    fetchStateForABTest = FetchStateForABTest::Fetched;
    // Activation comes before the listeners are called, so they read the new values.
    ActivateFetched();
  }
  std::vector<FetchedEventHandler> listeners;
  {
    // The list is copied under the lock and called outside it, so a listener can register another
    // one without blocking on the mutex.
    std::lock_guard lock(listenersMutex);
    listeners = onFetchedForABTest;
  }
  for (const auto& listener : listeners) listener(error);
}

void RemoteConfigManager::AddFetchedForABTestEventListener(std::function<void()> onSuccess,
                                                           std::function<void(Error)> onFailure) {
  if (!onSuccess || !onFailure) {
    engine::Log::Error("Actions must not be null.");
    return;
  }
  // After the fetch has ended, the matching action runs at once, before this call returns; until
  // then the pair is stored as one handler that picks by error.
  if (fetchStateForABTest == FetchStateForABTest::Error) return onFailure(errorOnFetchedForABTest);
  if (fetchStateForABTest == FetchStateForABTest::Fetched) return onSuccess();
  std::lock_guard lock(listenersMutex);
  onFetchedForABTest.push_back([onSuccess, onFailure](Error error) {
    if (error != Error::None) onFailure(error);
    else onSuccess();
  });
}

bool RemoteConfigManager::ContainsKey(const std::string& key) {
  for (const auto& k : Service().Keys()) {
    if (k == key) return true;
  }
  engine::Log::Warning("FirebaseRemoteConfig does not contains key: " + key);
  return false;
}

// A key that exists with an empty text gives an empty string, not nullopt, so the typed getters
// use their default just for keys the service does not list.
std::optional<std::string> RemoteConfigManager::StringValue(const std::string& key) {
  if (!ContainsKey(key)) return std::nullopt;
  return Service().GetValue(key);
}

bool RemoteConfigManager::GetBool(const std::string& key, bool defaultValue) {
  auto v = StringValue(key);
  return v ? platform::RemoteConfigService::AsBool(*v) : defaultValue;
}

int RemoteConfigManager::GetInt(const std::string& key, int defaultValue) {
  auto v = StringValue(key);
  return v ? static_cast<int>(platform::RemoteConfigService::AsLong(*v)) : defaultValue;
}

long long RemoteConfigManager::GetLong(const std::string& key, long long defaultValue) {
  auto v = StringValue(key);
  return v ? platform::RemoteConfigService::AsLong(*v) : defaultValue;
}

float RemoteConfigManager::GetFloat(const std::string& key, float defaultValue) {
  auto v = StringValue(key);
  return v ? platform::RemoteConfigService::AsFloat(*v) : defaultValue;
}

double RemoteConfigManager::GetDouble(const std::string& key, double defaultValue) {
  auto v = StringValue(key);
  return v ? platform::RemoteConfigService::AsDouble(*v) : defaultValue;
}

std::string RemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) {
  auto v = StringValue(key);
  return v ? *v : defaultValue;
}

// The remote value is a path, and the result is that file's content. A missing key, an empty or
// refused path and a file that does not open all give the default.
std::optional<std::string> RemoteConfigManager::GetResource(const std::string& key,
                                                            std::optional<std::string> defaultValue) {
  std::optional<std::string> path = StringValue(key);
  if (!path || path->empty()) return defaultValue;
  // The path comes from the server: it may name a packaged asset, never a
  // file outside the assets folder.
  std::filesystem::path relative(*path);
  // Joining an absolute path with operator/ would discard the assets folder, so it is refused
  // beforehand.
  if (relative.is_absolute()) return defaultValue;
  // Whole path components are compared: "texts/../a.txt" is refused, while a name like "a..b.txt"
  // passes.
  for (const auto& part : relative) {
    if (part == "..") return defaultValue;
  }
  std::ifstream in(std::filesystem::path(engine::Application::assetsPath()) / relative, std::ios::binary);
  if (!in) return defaultValue;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void RemoteConfigManager::RegisterRemoteConfigValuesInCurrentScene() {
  if (engine::Engine::HasCurrent()) RegisterRemoteConfigValuesInScene(engine::Engine::Current().scenes());
}

void RemoteConfigManager::RegisterRemoteConfigValuesInScene(engine::SceneManager& scene) {
  std::vector<engine::Ref<engine::Component>> marked;
  for (const auto& go : scene.objects()) {
    // Just objects without a parent are scanned, so a marked component on a child object is not
    // bound.
    if (!go || go->transform().parent()) continue;
    for (const auto& c : go->components()) {
      if (RemoteConfigurableRegistry::IsMarked(*c)) marked.emplace_back(c.get());
    }
  }
  // Making a binding writes the default through the member's setter, which may run component code.
  // Collecting references first keeps that out of the scene loops, and Get() skips a component
  // that has gone since.
  for (auto& ref : marked) {
    if (engine::Component* c = ref.Get()) BindComponent(*c);
  }
  // Passes the new members' defaults to the service; server values reach the members at the next
  // ActivateFetched.
  SetDefaults();
}

void RemoteConfigManager::BindComponent(engine::Component& component) {
  const std::type_index type(typeid(component));
  // Member lists are cached by the component's dynamic type, so the registry is asked once per
  // type, not once per component.
  auto cached = remoteConfigMemberInfoPerType.find(type);
  if (cached == remoteConfigMemberInfoPerType.end()) {
    cached = remoteConfigMemberInfoPerType.emplace(type, RemoteConfigurableRegistry::MembersOf(component)).first;
  }
  for (const auto* list : {&cached->second.fieldInfo, &cached->second.propertyInfo}) {
    for (const RemoteConfigMemberInfo& member : *list) {
      const std::string key = member.Key.value_or(member.name);
      // A key has one binding, so a later member with the same key replaces the earlier one, and
      // properties come after fields. The right side is evaluated first, so a throw from Create
      // leaves no null entry for ActivateFetched to trip over.
      remoteConfigBindings[key] = RemoteConfigBindingFactory::Create(key, component, member);
    }
  }
}

}  // namespace Orvane::RemoteConfig
