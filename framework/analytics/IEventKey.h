#pragma once

#include <string>
#include <vector>

#include "framework/analytics/ParameterType.h"

namespace Orvane::Analytics {

/// The name and typed parameters of one analytics event.
class IEventKey {
 public:
  virtual ~IEventKey() = default;
  /// The validated event name.
  virtual const std::string& EventName() const = 0;
  /// Number of parameters.
  virtual int ParameterCount() const = 0;
  /// The validated parameter names, in order.
  virtual const std::vector<std::string>& ParameterNames() const = 0;
  /// The declared value type of each parameter, in order.
  virtual const std::vector<ParameterType>& ParameterTypes() const = 0;
  /// Index of the main parameter (0 unless the key sets another).
  virtual int MainParamIndex() const = 0;
};

}  // namespace Orvane::Analytics
