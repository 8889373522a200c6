/*
 * Shows one promotion at a time and reports what happens to it. Play takes the next record from
 * the manager, fills the title, wires the button and starts the clip. The clip's start callback
 * leads to OnShown, which launches a sequence that waits for consent before it sends the
 * impression, while a tap leads to OnClicked. Both callbacks hold a Ref and test it, since the
 * player may be gone when they run.
 */
#include "framework/crosspromotion/CrossPromotionAdPlayer.h"

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/consent/ConsentManager.h"
#include "framework/crosspromotion/CrossPromotionAdManager.h"
#include "platform/HttpClient.h"
#include "platform/RuntimePlatform.h"
#include "platform/UrlOpener.h"

namespace Orvane::CrossPromotion {
namespace {

constexpr double kRequestTimeoutSeconds = 10.0;
constexpr std::size_t kMaxResponseBytes = 64 * 1024;

// One request's result, handed from its worker thread to the waiting sequence.
struct Pending {
  // Publishes the response: the worker writes response first and sets this last, and the sequence
  // reads response only after seeing true. Swapping the order would let the main thread read a
  // half-written result.
  std::atomic<bool> done{false};
  platform::HttpResponse response;
};

bool IsIos() { return platform::RuntimePlatformInfo::Running() == platform::RuntimePlatform::IPhonePlayer; }

}  // namespace

void CrossPromotionAdPlayer::Start() {
  if (playOnStart) Play();
}

void CrossPromotionAdPlayer::Show() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 1.0f;
  canvasGroup->interactable = true;
  canvasGroup->blocksRaycasts = true;
}

// Mirrors Show field by field; a field changed in only one of the two would stay stuck after the
// next switch.
void CrossPromotionAdPlayer::Hide() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 0.0f;
  canvasGroup->interactable = false;
  canvasGroup->blocksRaycasts = false;
}

void CrossPromotionAdPlayer::Play() {
  // Runs before the lookup so that a player hidden by an earlier empty result comes back; Hide
  // reverses it below when there is still nothing to show.
  Show();
  CrossPromotionAdManager& manager = CrossPromotionAdManager::Instance();
  const CrossPromotionAdSetting* next = manager.GetNextAvailableCrossPromotionAdSetting();
  if (!next) {
    engine::Log::Warning("no cross-promotion-ad available");
    Hide();
    return;
  }
  // A copy, because next points into the manager's list while the callbacks below run later.
  const CrossPromotionAdSetting setting = *next;
  if (adTitle) adTitle->SetText(setting.AppTitleText);
  // Any platform other than iOS takes the Android links, desktop included.
  const std::string clickLink = IsIos() ? setting.IOSClickLink : setting.AndroidClickLink;
  const std::string impressionLink = IsIos() ? setting.IOSImpressionLink : setting.AndroidImpressionLink;
  if (crossPromotionAdButton) {
    // Play can run many times on the same button. Without this, handlers of earlier promotions
    // would remain and one tap would open several pages.
    crossPromotionAdButton->onClick.RemoveAll();
    if (!clickLink.empty()) {
      // Built now and kept by the handler, so a consent answer or advertising id that comes later
      // reaches the button only at the next Play.
      const std::string address = manager.WithParameters(clickLink);
      engine::Ref<CrossPromotionAdPlayer> self(this);
      crossPromotionAdButton->onClick.Add([self, setting, address] {
        if (self) self->OnClicked(setting, address);
      });
    }
  }
  if (!uiVideoPlayer) return;
  engine::Ref<CrossPromotionAdPlayer> self(this);
  uiVideoPlayer->Play(setting.VideoClip, [self, setting, impressionLink] {
    if (self) self->OnShown(setting, impressionLink);
  });
}

void CrossPromotionAdPlayer::OnShown(const CrossPromotionAdSetting& setting, const std::string& impressionLink) {
  engine::Log::Info("cross-promotion-ad for " + setting.AppTitleText + " shown");
  // Without an impression link the analytics event is skipped too, since TrackImpression sends
  // both.
  if (impressionLink.empty()) return;
  StartSequence(TrackImpression(setting, impressionLink));
}

// The arguments are taken by value because the sequence lives on across frames, after the caller's
// strings are gone; references would dangle at the first co_await.
engine::Sequence CrossPromotionAdPlayer::TrackImpression(CrossPromotionAdSetting setting, std::string impressionLink) {
  // The tracking address names this device: it waits for the consent answer, and a refusal sends nothing.
  while (Consent::ConsentManager::Instance().TrackingConsent() == Ternary::Undefined) co_await engine::NextFrame{};
  if (Consent::ConsentManager::Instance().TrackingConsent() == Ternary::False) {
    engine::Log::Info("cross-promotion-ad for " + setting.AppTitleText + " not tracked: no consent");
    co_return;
  }
  // Started as a sequence of its own, so the analytics event below does not wait for the response.
  // The address is built only here, after the consent answer.
  StartSequence(GetRequest(CrossPromotionAdManager::Instance().WithParameters(impressionLink)));
  Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::StartCrossPromotionAdKey(),
                                                    setting.AppIdentifier, setting.VideoClip);
}

void CrossPromotionAdPlayer::OnClicked(const CrossPromotionAdSetting& setting, const std::string& clickAddress) {
  engine::Log::Info("cross-promotion-ad for " + setting.AppTitleText + " clicked");
  // The store page opens in the system's handler, started without a shell.
  if (!platform::UrlOpener::Current().Open(clickAddress)) {
    engine::Log::Warning("The store page of " + setting.AppTitleText + " could not be opened");
  }
  // Counts the tap itself, so it is sent even when the page could not be opened.
  Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::ClickCrossPromotionAdKey(),
                                                    setting.AppIdentifier, setting.VideoClip);
}

engine::Sequence CrossPromotionAdPlayer::GetRequest(std::string address) {
  auto pending = std::make_shared<Pending>();
  // A detached worker: the game never waits on the network, and a player
  // that goes away meanwhile leaves the result to the shared record.
  std::thread([pending, address] {
    pending->response = platform::HttpClient::Current().Get(address, kRequestTimeoutSeconds, kMaxResponseBytes);
    pending->done = true;
  }).detach();
  // A plain frame loop: a predicate that owns the shared record would be a
  // temporary of the co_await, which this compiler destroys twice.
  while (!pending->done.load()) co_await engine::NextFrame{};
  const platform::HttpResponse& r = pending->response;
  // A failed request is only logged; nothing is retried and no caller is told.
  if (!r.ok) engine::Log::Info("Error While Sending: " + r.error);
  else engine::Log::Info("Received: " + r.body);
}

}  // namespace Orvane::CrossPromotion
