/*
 * Builds the list of apps to promote and the addresses used to track them. The preset read from
 * the configuration asset is filtered and its links are expanded in LoadData, so callers receive
 * records ready for use, and a running index walks over them in turn. The first Instance() call
 * runs Init, which fills the list, the platform name and the index. The advertising id comes
 * separately through a callback, so an address built before the answer carries an empty one.
 */
#include "framework/crosspromotion/CrossPromotionAdManager.h"

#include <string_view>

#include "BuildSettings.h"

#include "engine/core/Application.h"
#include "engine/core/RandomGenerator.h"
#include "platform/Clock.h"
#include "framework/consent/ConsentManager.h"
#include "platform/AdvertisingIdService.h"
#include "platform/HttpClient.h"
#include "platform/RuntimePlatform.h"

namespace Orvane::CrossPromotion {
namespace {
std::string& TrackerOverride() {
  static std::string url;
  return url;
}
constexpr std::string_view kTrackerMark = "{tracker}";
}  // namespace

void CrossPromotionAdManager::SetTrackerOverride(const std::string& url) { TrackerOverride() = url; }

std::string CrossPromotionAdManager::ExpandTracker(const std::string& address) {
  // Searching backwards from position 0 tests the prefix alone, so a mark further inside the
  // address stays as it is. "{tracker}/a" becomes the tracker followed by "/a".
  if (address.rfind(kTrackerMark, 0) != 0) return address;
  // The conditional yields a temporary string in both cases; binding it to a const reference keeps
  // it alive until the return.
  const std::string& tracker = TrackerOverride().empty() ? std::string(build_settings::kPromotionTrackerUrl) : TrackerOverride();
  return tracker + address.substr(kTrackerMark.size());
}

void CrossPromotionAdManager::ReadSettings(SettingsReader& reader) {
  if (reader.Find("presetCrossPromotionAdSettings")) {
    presetCrossPromotionAdSettings.emplace();
    reader.Object("presetCrossPromotionAdSettings", *presetCrossPromotionAdSettings);
  }
}

void CrossPromotionAdManager::Init() {
  if (IsInitialized()) return;
  // Set before the loading steps, so a nested or repeated Init returns at once.
  SetIsInitialized(true);
  LoadData();
  LoadPlatform();
  // Cleared before the request: an answer delivered during the call would otherwise be wiped.
  advertisingId.clear();
  LoadAdID();
}

void CrossPromotionAdManager::LoadData() {
  availableCrossPromotionAdSettings.clear();
  const std::string self = engine::Application::identifier();
  if (presetCrossPromotionAdSettings) {
    for (const auto& s : presetCrossPromotionAdSettings->settings) {
      if (s.AppIdentifier == self) continue;
      CrossPromotionAdSetting expanded = s;
      for (std::string* link : {&expanded.IOSClickLink, &expanded.IOSImpressionLink, &expanded.AndroidClickLink,
                                &expanded.AndroidImpressionLink}) {
        *link = ExpandTracker(*link);
      }
      availableCrossPromotionAdSettings.push_back(std::move(expanded));
    }
  }
  // A draw of its own: which game is promoted first must not shift the match's seeded stream.
  const auto now = platform::Clock::Current().Now().time_since_epoch().count();
  engine::RandomGenerator pick(static_cast<uint64_t>(now));
  // GetNextAvailableCrossPromotionAdSetting advances before it reads, so the entry after this one
  // is shown first: with three entries and a draw of 1, that is index 2.
  currentCrossPromotionAdIndex = pick.Range(0, static_cast<int>(availableCrossPromotionAdSettings.size()));
}

void CrossPromotionAdManager::LoadPlatform() {
  switch (platform::RuntimePlatformInfo::Running()) {
    case platform::RuntimePlatform::Android: platformString = "android"; break;
    case platform::RuntimePlatform::IPhonePlayer: platformString = "ios"; break;
    default: platformString.clear(); break;
  }
}

void CrossPromotionAdManager::LoadAdID() {
  platform::AdvertisingIdService::Current().RequestAdvertisingId(
      [this](const std::string& id, bool trackingEnabled, const std::string&) {
        if (!id.empty() && trackingEnabled) advertisingId = id;
      });
}

// The pointer aims into the list and is valid only until LoadData rebuilds it; copy the record to
// keep it longer.
const CrossPromotionAdSetting* CrossPromotionAdManager::GetNextAvailableCrossPromotionAdSetting() {
  if (availableCrossPromotionAdSettings.empty()) return nullptr;
  const int count = static_cast<int>(availableCrossPromotionAdSettings.size());
  currentCrossPromotionAdIndex = (currentCrossPromotionAdIndex + 1) % count;
  return &availableCrossPromotionAdSettings[static_cast<size_t>(currentCrossPromotionAdIndex)];
}

std::string CrossPromotionAdManager::WithParameters(const std::string& address) const {
  using platform::HttpClient;
  // The address is the tracker's as configured; only the values we add are ours to escape.
  // Without consent the device is not named, even on an address the player opens by choice.
  const bool named = Consent::ConsentManager::Instance().TrackingConsent() == Ternary::True;
  // The query always starts with "?", so the address must not have a query of its own. An
  // unanswered consent counts as a refusal here: the id is sent empty, and the other two values
  // stay.
  return address + "?advertising_id=" + HttpClient::EscapeQueryComponent(named ? advertisingId : std::string()) +
         "&bundle_id=" + HttpClient::EscapeQueryComponent(engine::Application::identifier()) +
         "&platform=" + HttpClient::EscapeQueryComponent(platformString);
}

}  // namespace Orvane::CrossPromotion
