/*
 * Passes each event through a three-state gate: open sends it straight to the adapters, held
 * queues a copy, refused turns it away. HoldUntilActivated shuts the gate, Activate settles it and
 * sends or discards the queue, and SetConsented switches it later. Services are chosen from the
 * adapter list at the moment consent is given, so adapters belong in the manager before that. The
 * state has no lock, so callers must not use one manager from several threads at once.
 */
#include "framework/analytics/AnalyticsManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/analytics/adapters/EngineAnalyticsAdapter.h"
#include "framework/analytics/adapters/FacebookAnalyticsAdapter.h"
#include "framework/analytics/adapters/FirebaseAnalyticsAdapter.h"
#include "framework/analytics/adapters/LogAnalyticsAdapter.h"
#include "framework/analytics/adapters/TenjinAdapter.h"

namespace Orvane::Analytics {
namespace {
std::unique_ptr<AnalyticsManager>& Slot() {
  static std::unique_ptr<AnalyticsManager> instance;
  return instance;
}

// A copy of a key's names: some keys are made for one send and gone before the consent answer comes.
class KeptKey final : public IEventKey {
 public:
  // Copies through the interface, so a key of any parameter types can wait in the same queue.
  explicit KeptKey(const IEventKey& key)
      : name(key.EventName()), names(key.ParameterNames()), types(key.ParameterTypes()),
        count(key.ParameterCount()), main(key.MainParamIndex()) {}
  const std::string& EventName() const override { return name; }
  int ParameterCount() const override { return count; }
  const std::vector<std::string>& ParameterNames() const override { return names; }
  const std::vector<ParameterType>& ParameterTypes() const override { return types; }
  int MainParamIndex() const override { return main; }

 private:
  std::string name;
  std::vector<std::string> names;
  std::vector<ParameterType> types;
  int count;
  int main;
};
}  // namespace


AnalyticsManager& AnalyticsManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = engine::Application::isDevelopmentBuild() ? CreateForDebug() : CreateForRelease();
  return *slot;
}

// Destroys the manager held before, so references taken earlier from Instance end here.
void AnalyticsManager::SetInstanceForTests(std::unique_ptr<AnalyticsManager> manager) { Slot() = std::move(manager); }

std::unique_ptr<AnalyticsManager> AnalyticsManager::CreateForDebug() {
  auto manager = std::make_unique<AnalyticsManager>();
  manager->AddAdapter(std::make_shared<Adapters::LogAnalyticsAdapter>());
  return manager;
}

std::unique_ptr<AnalyticsManager> AnalyticsManager::CreateForRelease() {
  auto manager = std::make_unique<AnalyticsManager>();
  manager->AddAdapter(std::make_shared<Adapters::LogAnalyticsAdapter>());
  manager->AddAdapter(Adapters::TenjinAdapter::CreateDefault());
  manager->AddAdapter(Adapters::FirebaseAnalyticsAdapter::CreateDefault());
  manager->AddAdapter(Adapters::FacebookAnalyticsAdapter::CreateDefault());
  manager->AddAdapter(Adapters::EngineAnalyticsAdapter::CreateDefault());
  return manager;
}

void AnalyticsManager::AddAdapter(const std::shared_ptr<IAdapter>& adapter) {
  // The cast also gives null for a null pointer, so the list holds no null and Dispatch needs no
  // check.
  if (auto typed = std::dynamic_pointer_cast<AnalyticsAdapter>(adapter)) adapters.push_back(std::move(typed));
}

void AnalyticsManager::RemoveAdapter(const std::shared_ptr<IAdapter>& adapter) {
  auto typed = std::dynamic_pointer_cast<AnalyticsAdapter>(adapter);
  if (!typed) return;
  // Matches by pointer and erases the first hit; an adapter added twice stays in once.
  auto it = std::find(adapters.begin(), adapters.end(), typed);
  if (it != adapters.end()) adapters.erase(it);
}

bool AnalyticsManager::SendEventValues(const IEventKey& key, const std::vector<AnalyticsValue>& values) {
  switch (gate) {
    case Gate::Open: return Dispatch(key, values);
    case Gate::Refused: return false;
    case Gate::Held: break;
  }
  // The earliest events are the ones kept: with 256 waiting, the 257th returns false, and the
  // warning is logged for the first such event alone.
  if (held.size() >= MaxHeldEvents) {
    if (!heldOverflowLogged) engine::Log::Warning("Analytics: too many events wait for the consent answer; later ones are dropped.");
    heldOverflowLogged = true;
    return false;
  }
  // True here means queued, not yet taken by an adapter.
  held.push_back({std::make_shared<KeptKey>(key), values});
  return true;
}

bool AnalyticsManager::Dispatch(const IEventKey& key, const std::vector<AnalyticsValue>& values) {
  bool taken = false;
  // The call stands left of the "or" on purpose: the other way round, the first adapter to return
  // true would keep later ones from hearing the event.
  for (const auto& adapter : adapters) taken = adapter->SendEventValues(key, values) || taken;
  return taken;
}

void AnalyticsManager::HoldUntilActivated() {
  // Once activated, a new hold would have no later Activate to empty the queue, so the call is
  // ignored.
  if (!activated) gate = Gate::Held;
}

void AnalyticsManager::Activate(bool isConsented) {
  activated = true;
  Release(isConsented);
  // A refusal starts no outside service at all: one that is never started sends nothing, not even its start.
  if (!isConsented) {
    engine::Log::Info("Analytics are off: the player did not consent.");
    return;
  }
  StartServices();
}

void AnalyticsManager::StartServices() {
  AnalyticsServices& services = AnalyticsServices::Instance();
  for (const auto& adapter : adapters) {
    // Both callers return early on a refusal, so consent is passed as true. Adapters of other
    // types start nothing here.
    if (dynamic_cast<Adapters::TenjinAdapter*>(adapter.get())) services.InitTenjin(true);
    else if (dynamic_cast<Adapters::FirebaseAnalyticsAdapter*>(adapter.get())) services.InitFirebaseAnalytics(true);
    else if (dynamic_cast<Adapters::FacebookAnalyticsAdapter*>(adapter.get())) services.InitFacebookAnalytics();
    else if (dynamic_cast<Adapters::LogAnalyticsAdapter*>(adapter.get())) engine::Log::Info("Initizalize AnalyticsServices.");
  }
  // Comes after the loop because the request needs Tenjin and Firebase already marked as started.
  services.SetDeeplink();
}

void AnalyticsManager::SetConsented(bool isConsented) {
  // A first answer takes the full activation path, which also settles the held queue.
  if (!activated) return Activate(isConsented);
  AnalyticsServices& services = AnalyticsServices::Instance();
  // Services already running follow the new answer; those never started under a refusal start now.
  services.ApplyConsent(isConsented);
  if (!isConsented) {
    gate = Gate::Refused;
    engine::Log::Info("Analytics are off: the player withdrew consent.");
    return;
  }
  // Read before the gate is overwritten. A yes after a yes starts nothing and asks for no second
  // deep link; a yes after a refusal does both.
  const bool wasRefused = gate == Gate::Refused;
  gate = Gate::Open;
  if (wasRefused) StartServices();
}

void AnalyticsManager::Release(bool isConsented) {
  std::vector<HeldEvent> waiting;
  // The queue is emptied and the gate set before anything is dispatched, so an event sent by an
  // adapter meanwhile goes straight out and cannot disturb this loop. On a refusal the local list
  // takes the events with it.
  waiting.swap(held);
  gate = isConsented ? Gate::Open : Gate::Refused;
  if (!isConsented) return;
  for (const HeldEvent& e : waiting) Dispatch(*e.key, e.values);
}

}  // namespace Orvane::Analytics
