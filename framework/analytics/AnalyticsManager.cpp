/*
 * Owns the shared analytics manager and passes events on to its adapters. The first Instance call
 * builds it for the kind of build unless one was installed before. Activate walks the same adapter
 * list to decide which outside services to start, so adapters have to be added before it runs.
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
// A function-local static is created on first use, so the slot is ready even for calls made during
// static initialisation.
std::unique_ptr<AnalyticsManager>& Slot() {
  static std::unique_ptr<AnalyticsManager> instance;
  return instance;
}
}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = engine::Application::isDevelopmentBuild() ? CreateForDebug() : CreateForRelease();
  return *slot;
}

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
  // The cast yields null for a null pointer or another kind of adapter, and both are dropped
  // silently. Adding the same adapter twice keeps two entries, and it then gets each event twice.
  if (auto typed = std::dynamic_pointer_cast<AnalyticsAdapter>(adapter)) adapters.push_back(std::move(typed));
}

void AnalyticsManager::RemoveAdapter(const std::shared_ptr<IAdapter>& adapter) {
  auto typed = std::dynamic_pointer_cast<AnalyticsAdapter>(adapter);
  if (!typed) return;
  // Compares by object identity and erases the first match only; an adapter added twice stays
  // once.
  auto it = std::find(adapters.begin(), adapters.end(), typed);
  if (it != adapters.end()) adapters.erase(it);
}

bool AnalyticsManager::SendEventValues(const IEventKey& key, const std::vector<AnalyticsValue>& values) {
  bool taken = false;
  // The call stands left of ||, so every adapter gets the event even after one has taken it.
  // Results true, then false, still give true. With no adapters the answer is false.
  for (const auto& adapter : adapters) taken = adapter->SendEventValues(key, values) || taken;
  return taken;
}

void AnalyticsManager::Activate(bool isConsented) {
  AnalyticsServices& services = AnalyticsServices::Instance();
  for (const auto& adapter : adapters) {
    // The adapter's class selects the service to start. An EngineAnalyticsAdapter matches no
    // branch, so nothing is started for it here.
    if (dynamic_cast<Adapters::TenjinAdapter*>(adapter.get())) services.InitTenjin(isConsented);
    else if (dynamic_cast<Adapters::FirebaseAnalyticsAdapter*>(adapter.get())) services.InitFirebaseAnalytics(isConsented);
    else if (dynamic_cast<Adapters::FacebookAnalyticsAdapter*>(adapter.get())) services.InitFacebookAnalytics();
    else if (dynamic_cast<Adapters::LogAnalyticsAdapter*>(adapter.get())) engine::Log::Info("Initizalize AnalyticsServices.");
  }
  // Has to follow the loop, since the deep link is requested only once Tenjin and Firebase have
  // been started.
  services.SetDeeplink();
}

}  // namespace Orvane::Analytics
