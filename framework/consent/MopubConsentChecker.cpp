#include "framework/consent/MopubConsentChecker.h"

namespace Orvane::Consent {

MopubConsentChecker& MopubConsentChecker::instance() {
  static MopubConsentChecker checker;
  return checker;
}

void MopubConsentChecker::Init(Finished done) {
  waited = platform::Clock::Current().Now();
  finished = std::move(done);
  // The flow ends only when `finished` is called exactly once.
  if (finished) finished(true);
}

}  // namespace Orvane::Consent
