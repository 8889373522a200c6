#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Orvane::Analytics {

/// One boxed event value.
using AnalyticsValue = std::variant<int, int64_t, float, double, bool, std::string>;

}  // namespace Orvane::Analytics
