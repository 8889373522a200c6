#pragma once

#include <functional>
#include <string>

namespace Orvane::Consent {

/// An ad network's own consent verdict, asked after ours.
class ConsentChecker {
 public:
  using Finished = std::function<void(bool)>;
  virtual ~ConsentChecker() = default;
  /// True when the busy indicator should show while the network decides.
  virtual bool ShouldShowIndicator() { return false; }
  /// True once the network has nothing left to ask.
  virtual bool IsDecided() { return true; }
  /// Starts the check; `finished` reports success once.
  virtual void Init(Finished /*finished*/) {}
  /// Forgets what the network said.
  virtual void Reset() {}
  /// The stored region verdict, as text.
  virtual std::string GetSensitivity() { return "abstract"; }
  /// The stored consent, as text.
  virtual std::string GetConsent() { return "abstract"; }
};

}  // namespace Orvane::Consent
