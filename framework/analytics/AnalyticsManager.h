#pragma once

#include <memory>
#include <vector>

#include "framework/analytics/AnalyticsAdapter.h"

namespace Orvane::Analytics {

/// The one door for analytics: fans every event out to its adapters in order.
/// A development build sends to the log only; a release build to the log,
/// Tenjin, Firebase, Facebook and the engine's service.
class AnalyticsManager final : public AnalyticsAdapter {
 public:
  /// The shared manager, made on first use for the kind of build.
  static AnalyticsManager& Instance();
  /// Replaces the shared manager (null: made again on next use). For tests.
  static void SetInstanceForTests(std::unique_ptr<AnalyticsManager> manager);
  /// Makes `manager` the shared one before anything sends; the app picks its adapters with it.
  static void Install(std::unique_ptr<AnalyticsManager> manager) { SetInstanceForTests(std::move(manager)); }
  /// A manager with the log adapter alone.
  static std::unique_ptr<AnalyticsManager> CreateForDebug();
  /// A manager with the log, Tenjin, Firebase, Facebook and engine adapters.
  static std::unique_ptr<AnalyticsManager> CreateForRelease();

  /// Appends an adapter; anything that is not an AnalyticsAdapter is ignored.
  void AddAdapter(const std::shared_ptr<IAdapter>& adapter);
  /// Removes an adapter added before.
  void RemoveAdapter(const std::shared_ptr<IAdapter>& adapter);
  /// The adapters, in the order they were added.
  const std::vector<std::shared_ptr<AnalyticsAdapter>>& Adapters() const { return adapters; }
  /// Passes the event to every adapter; true when any took it.
  bool SendEventValues(const IEventKey& key, const std::vector<AnalyticsValue>& values) override;
  /// Starts the outside services of the adapters present, with the user's consent, then asks for the deep link.
  void Activate(bool isConsented);

 private:
  std::vector<std::shared_ptr<AnalyticsAdapter>> adapters;
};

}  // namespace Orvane::Analytics
