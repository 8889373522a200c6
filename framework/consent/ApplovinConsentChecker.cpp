#include "framework/consent/ApplovinConsentChecker.h"

#include "framework/consent/ConsentManager.h"
#include "engine/core/Log.h"
#include "framework/core/MainThreadActionContainer.h"
#include "platform/AdNetworkService.h"
#include "platform/StoredSettings.h"

namespace Orvane::Consent {

std::string TernaryName(Ternary value) {
  switch (value) {
    case Ternary::False: return "False";
    case Ternary::True: return "True";
    case Ternary::Undefined: break;
  }
  return "Undefined";
}

ApplovinConsentChecker& ApplovinConsentChecker::instance() {
  static ApplovinConsentChecker checker;
  return checker;
}

// Listens to the SDK for the checker and hands its report to the main thread.
class ApplovinConsentChecker::Relay : public platform::AdNetworkListener {
 public:
  void OnSdkInitialized(int state) override {
    // The state is captured by value because the action runs after this call has returned.
    if (!MainThreadActionContainer::TryAddActionOnUpdate([state] { ApplovinConsentChecker::instance().OnSdkInitialized(state); })) {
      engine::Log::Warning("The ad network's consent verdict arrived with no main-thread queue to take it");
    }
  }
  // A network that goes away takes its listeners with it; the next one must be listened to afresh.
  void OnNetworkGone() override {
    network = nullptr;
    ApplovinConsentChecker::instance().listeningTo = nullptr;
  }
  // Statics end in reverse order at exit: a network that outlives the relay
  // must not call it afterwards.
  ~Relay() override {
    if (network) network->RemoveListener(this);
  }
  platform::AdNetworkService* network = nullptr;
};

void ApplovinConsentChecker::Init(Finished done) {
  // The callback is replaced even when the relay already listens, so a second Init on the same
  // network redirects the next report without adding the listener twice.
  finished = std::move(done);
  platform::AdNetworkService& network = platform::AdNetworkService::Current();
  if (listeningTo == &network) return;
  listeningTo = &network;
  static Relay relay;
  relay.network = &network;
  network.AddListener(&relay);
}

void ApplovinConsentChecker::OnSdkInitialized(int state) {
  auto report = [this](bool ok) {
    if (finished) finished(ok);
  };
  switch (state) {
    case Undetermined:
      report(true);
      break;
    case DoesNotApply:
      platform::StoredSettings::SetApplovinSensitivity(static_cast<int>(Ternary::False));
      platform::StoredSettings::Save();
      report(true);
      break;
    case Applies:
      platform::StoredSettings::SetApplovinSensitivity(static_cast<int>(Ternary::True));
      platform::StoredSettings::Save();
      if (ConsentManager::Instance().IsConsentedToTallow() == Ternary::True) {
        SetUserConsent();
        report(true);
      } else if (ConsentManager::Instance().IsConsentedToTallow() == Ternary::False) {
        // A refusal is an answer too: the network serves ads that are not personalised, and nobody is asked again.
        platform::AdNetworkService::Current().SetHasUserConsent(false);
        report(true);
      } else {
        report(false);
      }
      break;
    default:
      break;
  }
}

void ApplovinConsentChecker::SetUserConsent() {
  platform::AdNetworkService::Current().SetHasUserConsent(true);
  platform::StoredSettings::SetApplovinConsent(static_cast<int>(Ternary::True));
  platform::StoredSettings::Save();
}

// Sensitivity 0 shows the indicator whatever the consent; sensitivity 1 shows it only while the
// consent is 0, so 1 with consent 1 does not.
bool ApplovinConsentChecker::ShouldShowIndicator() {
  const int s = platform::StoredSettings::ApplovinSensitivity();
  return s == 0 || (s == 1 && platform::StoredSettings::ApplovinConsent() == 0);
}

// The exact negation of ShouldShowIndicator; the two conditions must change together.
bool ApplovinConsentChecker::IsDecided() {
  const int s = platform::StoredSettings::ApplovinSensitivity();
  return s != 0 && (s != 1 || platform::StoredSettings::ApplovinConsent() != 0);
}

void ApplovinConsentChecker::Reset() {
  platform::StoredSettings::DeleteApplovinSettings();
}

std::string ApplovinConsentChecker::GetSensitivity() {
  return TernaryName(ToTernary(platform::StoredSettings::ApplovinSensitivity()));
}

std::string ApplovinConsentChecker::GetConsent() {
  return TernaryName(ToTernary(platform::StoredSettings::ApplovinConsent()));
}

}  // namespace Orvane::Consent
