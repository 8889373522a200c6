#pragma once

#include <string>
#include <vector>

#include "framework/analytics/Validation.h"

namespace Orvane::Analytics {

/// Makes event and parameter names safe for every analytics service: only
/// ASCII letters, digits and "_", no reserved prefix, 1 to 40 characters.
class EventKeyValidator {
 public:
  /// Longest valid name.
  static constexpr size_t MaxLength = 40;

  /// The shared validator.
  static const EventKeyValidator& Instance();
  /// Validates a name with the shared validator.
  static Validation Validate(const std::string& name);
  /// The same as Validate.
  static Validation ValidateWithoutAssertion(const std::string& name);
  /// Repairs a name: ".", "-", "+" and space become "_", other characters
  /// outside the alphabet are dropped, a reserved prefix gets an "X" in
  /// front, an empty name becomes "Invalid", a long one is cut to 40.
  Validation ValidateName(const std::string& name) const;

 private:
  EventKeyValidator();
  bool IsValidChar(char c) const;

  std::vector<std::string> prohibitedPrefixes;
  std::string replaceToUnderScore;
  std::string validChars;
};

}  // namespace Orvane::Analytics
