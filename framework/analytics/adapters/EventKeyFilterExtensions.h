#pragma once

#include <memory>

#include "framework/analytics/adapters/AndFilter.h"
#include "framework/analytics/adapters/NotFilter.h"

namespace Orvane::Analytics::Adapters {

/// Combinators of filters.
class EventKeyFilterExtensions {
 public:
  /// A new AND of the two.
  static std::shared_ptr<EventKeyFilter> And(const std::shared_ptr<EventKeyFilter>& f1,
                                             const std::shared_ptr<EventKeyFilter>& f2) {
    return std::make_shared<AndFilter>(std::vector<std::shared_ptr<EventKeyFilter>>{f1, f2});
  }
  /// The negation: a NOT filter's inner filter itself, otherwise a new NOT filter.
  static std::shared_ptr<EventKeyFilter> Not(const std::shared_ptr<EventKeyFilter>& f) {
    if (auto negated = std::dynamic_pointer_cast<NotFilter>(f)) return negated->Inner();
    return std::make_shared<NotFilter>(f);
  }
};

}  // namespace Orvane::Analytics::Adapters
