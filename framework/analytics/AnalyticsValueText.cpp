/*
 * Picks the text by the type held in the box: "null" for an empty optional text, the shared
 * storage conversion otherwise.
 */
#include "framework/analytics/AnalyticsValueText.h"

#include "framework/storage/ValueText.h"

namespace Orvane::Analytics {

std::string AnalyticsValueText::Of(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return "null";
        else return ValueText::ToText(v);
      },
      value);
}

}  // namespace Orvane::Analytics
