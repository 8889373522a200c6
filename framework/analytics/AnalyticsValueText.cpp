/*
 * Visits whichever type a boxed value holds and returns ValueText's text for it.
 */
#include "framework/analytics/AnalyticsValueText.h"

#include "framework/storage/ValueText.h"

namespace Orvane::Analytics {

std::string AnalyticsValueText::Of(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return ValueText::ToText(v); }, value);
}

}  // namespace Orvane::Analytics
