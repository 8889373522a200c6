#pragma once

#include <cstddef>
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
  /// Events held meanwhile go out when consented and are dropped when not; after a refusal nothing is sent.
  void Activate(bool isConsented);
  /// Keeps every event back until Activate settles consent; the consent flow calls it as it starts.
  void HoldUntilActivated();
  /// The player changed the answer later: services follow it and events flow or stop from now on.
  void SetConsented(bool isConsented);
  /// True while events are kept back for the consent answer.
  bool IsHolding() const { return gate == Gate::Held; }
  /// True once the player refused: no adapter hears anything.
  bool IsRefused() const { return gate == Gate::Refused; }
  /// Events kept back at most; later ones are dropped, so a player who never answers costs bounded memory.
  static constexpr std::size_t MaxHeldEvents = 256;

 private:
  enum class Gate { Open, Held, Refused };
  struct HeldEvent {
    std::shared_ptr<const IEventKey> key;
    std::vector<AnalyticsValue> values;
  };
  bool Dispatch(const IEventKey& key, const std::vector<AnalyticsValue>& values);
  void Release(bool isConsented);
  void StartServices();

  std::vector<std::shared_ptr<AnalyticsAdapter>> adapters;
  Gate gate = Gate::Open;
  std::vector<HeldEvent> held;
  bool activated = false;
  bool heldOverflowLogged = false;
};

}  // namespace Orvane::Analytics
