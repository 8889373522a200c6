#pragma once

#include <string>

#include "framework/analytics/AnalyticsValue.h"

namespace Orvane::Analytics {

/// Text forms of boxed values, as the services that take text receive them.
class AnalyticsValueText {
 public:
  /// The value's text: numbers in decimal or shortest form, booleans as True or False.
  static std::string Of(const AnalyticsValue& value);
};

}  // namespace Orvane::Analytics
