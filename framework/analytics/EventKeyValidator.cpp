/*
 * Repairs names rather than rejecting them: each change adds an error and the caller gets a usable
 * name back. The static entry points go through one shared instance, whose tables are never
 * changed after construction.
 */
#include "framework/analytics/EventKeyValidator.h"

namespace Orvane::Analytics {

EventKeyValidator::EventKeyValidator()
    : prohibitedPrefixes{"firebase_", "google_", "ga_", "engine_"},
      replaceToUnderScore(".-+ "),
      validChars("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_") {}

const EventKeyValidator& EventKeyValidator::Instance() {
  static const EventKeyValidator instance;
  return instance;
}

Validation EventKeyValidator::Validate(const std::string& name) { return Instance().ValidateName(name); }

Validation EventKeyValidator::ValidateWithoutAssertion(const std::string& name) { return Validate(name); }

bool EventKeyValidator::IsValidChar(char c) const { return validChars.find(c) != std::string::npos; }

// Characters are repaired first so the prefix test sees the final spelling: "ga-coin" becomes
// "ga_coin", then "Xga_coin", with two errors. A name that is already valid comes back unchanged.
Validation EventKeyValidator::ValidateName(const std::string& name) const {
  Validation result;
  std::string repaired;
  repaired.reserve(name.size());
  for (const char c : name) {
    if (replaceToUnderScore.find(c) != std::string::npos) {
      repaired += '_';
      result.errors.push_back(std::string("Wrong char:") + c);
    } else if (!IsValidChar(c)) {
      result.errors.push_back(std::string("Wrong char:") + c);
    } else {
      repaired += c;
    }
  }
  // The added "X" stops later prefixes from matching, so a name gets at most one.
  for (const auto& prefix : prohibitedPrefixes) {
    if (repaired.rfind(prefix, 0) == 0) {
      repaired = std::string("X") + repaired;
      result.errors.push_back("Invalid prefix:" + prefix);
    }
  }
  // Length is checked last because the "X" can turn 40 characters into 41, and dropped characters
  // can leave nothing.
  if (repaired.empty()) {
    repaired = "Invalid";
    result.errors.push_back("Name is empty");
  } else if (repaired.size() > MaxLength) {
    repaired.resize(MaxLength);
    result.errors.push_back("Name is too long");
  }
  result.validName = std::move(repaired);
  return result;
}

}  // namespace Orvane::Analytics
