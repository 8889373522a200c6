#pragma once

#include <type_traits>
#include <vector>

#include "framework/analytics/AnalyticsValue.h"
#include "framework/analytics/EventKey.h"
#include "framework/analytics/IAdapter.h"

namespace Orvane::Analytics {

/// Something that takes analytics events. The typed SendEvent overloads box
/// the values in order and hand them to SendEventValues; the key's types fix
/// how many values of which types a call takes.
class AnalyticsAdapter : public IAdapter {
 public:
  /// Takes one event with its boxed values; true when the event was taken.
  virtual bool SendEventValues(const IEventKey& key, const std::vector<AnalyticsValue>& values) = 0;

  /// Sends an event without parameters.
  bool SendEvent(const EventKey<>& key) { return SendEventValues(key, {}); }
  /// Sends an event with one to four, or ten, values.
  template <class... Ts>
    requires(sizeof...(Ts) >= 1 && (sizeof...(Ts) <= 4 || sizeof...(Ts) == 10))
  bool SendEvent(const EventKey<Ts...>& key, std::type_identity_t<Ts>... values) {
    return SendEventValues(key, {BoxAnalyticsValue<Ts>(std::move(values))...});
  }
};

}  // namespace Orvane::Analytics
