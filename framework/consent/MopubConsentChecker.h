#pragma once

#include "framework/consent/ConsentChecker.h"
#include "platform/Clock.h"

namespace Orvane::Consent {

/// The MoPub waterfall's consent. No MoPub SDK runs here, so there is no
/// outside verdict to wait for: the check finishes at once, successfully,
/// and keeps the time it began with its time-out for the log.
class MopubConsentChecker : public ConsentChecker {
 public:
  /// The one checker.
  static MopubConsentChecker& instance();
  /// The longest wait for the network's verdict.
  void SetTimeout(platform::TimeSpan span) { timeout = span; }
  void Init(Finished finished) override;

  /// When the last check began.
  platform::DateTime waited{};
  /// The time-out given last.
  platform::TimeSpan timeout{};

 private:
  Finished finished;
};

}  // namespace Orvane::Consent
