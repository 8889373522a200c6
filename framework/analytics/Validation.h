#pragma once

#include <string>
#include <vector>

namespace Orvane::Analytics {

/// The result of validating one name.
class Validation {
 public:
  /// What was repaired, one line each.
  std::vector<std::string> errors;
  /// The name as repaired.
  std::string validName;
  /// True when something was repaired.
  bool HasError() const { return !errors.empty(); }
  /// The errors joined with line feeds.
  std::string ToString() const;
};

}  // namespace Orvane::Analytics
