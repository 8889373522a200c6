/*
 * Keeps a rotating list of apps to promote and builds the tracking addresses for them.
 * ReadSettings fills the preset list, which Init then filters into the available one, so the
 * settings must be read before Init runs. The advertising id arrives through a callback, and
 * addresses built before that carry an empty id.
 */
#include "framework/crosspromotion/CrossPromotionAdManager.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "platform/AdvertisingIdService.h"
#include "platform/HttpClient.h"
#include "platform/RuntimePlatform.h"

namespace Orvane::CrossPromotion {

void CrossPromotionAdManager::ReadSettings(SettingsReader& reader) {
  // The optional stays empty when the member is absent; Object needs a constructed value to fill,
  // hence the emplace.
  if (reader.Find("presetCrossPromotionAdSettings")) {
    presetCrossPromotionAdSettings.emplace();
    reader.Object("presetCrossPromotionAdSettings", *presetCrossPromotionAdSettings);
  }
}

void CrossPromotionAdManager::Init() {
  if (IsInitialized()) return;
  SetIsInitialized(true);
  LoadData();
  LoadPlatform();
  // Cleared before the request because the callback writes only a permitted, non-empty id; an old
  // one would otherwise survive a refusal.
  advertisingId.clear();
  LoadAdID();
}

void CrossPromotionAdManager::LoadData() {
  availableCrossPromotionAdSettings.clear();
  const std::string self = engine::Application::identifier();
  if (presetCrossPromotionAdSettings) {
    for (const auto& s : presetCrossPromotionAdSettings->settings) {
      if (s.AppIdentifier != self) availableCrossPromotionAdSettings.push_back(s);
    }
  }
  currentCrossPromotionAdIndex = engine::Random::Range(0, static_cast<int>(availableCrossPromotionAdSettings.size()));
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

const CrossPromotionAdSetting* CrossPromotionAdManager::GetNextAvailableCrossPromotionAdSetting() {
  if (availableCrossPromotionAdSettings.empty()) return nullptr;
  const int count = static_cast<int>(availableCrossPromotionAdSettings.size());
  // The index moves before it is used: with three apps and index 2, (2 + 1) % 3 gives 0. The
  // pointer returned goes into the list, so it holds only until LoadData rebuilds that list.
  currentCrossPromotionAdIndex = (currentCrossPromotionAdIndex + 1) % count;
  return &availableCrossPromotionAdSettings[static_cast<size_t>(currentCrossPromotionAdIndex)];
}

// The "?" is added unconditionally, so the configured address must not bring a query of its own.
std::string CrossPromotionAdManager::WithParameters(const std::string& address) const {
  using platform::HttpClient;
  // The address is the tracker's as configured; only the values we add are ours to escape.
  return address + "?advertising_id=" + HttpClient::EscapeQueryComponent(advertisingId) +
         "&bundle_id=" + HttpClient::EscapeQueryComponent(engine::Application::identifier()) +
         "&platform=" + HttpClient::EscapeQueryComponent(platformString);
}

}  // namespace Orvane::CrossPromotion
