/*
 * Simulates an ad network with one worker thread. Loads, shows and reports change ad state under
 * mutex_ and queue a Due entry; Run takes the entries in time order, applies their state change
 * under the lock, then calls the listeners without it. An accepted show leaves its ad in
 * toPresent_ for the presenter, which sends taps, the end of the video and closing back through
 * the Report methods. InitializeSdk has to come before loads, which otherwise fail, and each
 * full-screen show uses up one load.
 */
#include "platform/SandboxAdNetwork.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "platform/AdNetworkListener.h"
#include "platform/NetworkReachability.h"
#include "platform/SandboxAdPresenter.h"

namespace platform {

SandboxAdNetwork::SandboxAdNetwork(SandboxAdSettings settings, Clock clock, uint64_t seed)
    : settings_(std::move(settings)), clock_(clock), started_(std::chrono::steady_clock::now()), random_(seed) {
  // Started in the body, once the other members are built, because Run uses them at once.
  worker_ = std::thread([this] { Run(); });
}

SandboxAdNetwork::~SandboxAdNetwork() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot test stop_, miss the wake-up and then sleep while
    // join waits for it.
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
  if (presenter_) presenter_->ForgetNetwork();
  std::lock_guard lock(listenerMutex_);
  for (AdNetworkListener* l : listeners_) l->OnNetworkGone();
}

// Null and repeated listeners are ignored, so each one hears an event once. They are not owned.
// Callbacks run with listenerMutex_ held, so adding or removing a listener from inside one would
// deadlock.
void SandboxAdNetwork::AddListener(AdNetworkListener* listener) {
  if (!listener) return;
  std::lock_guard lock(listenerMutex_);
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void SandboxAdNetwork::RemoveListener(AdNetworkListener* listener) {
  // Taking the lock waits out a callback in progress.
  std::lock_guard lock(listenerMutex_);
  std::erase(listeners_, listener);
}

void SandboxAdNetwork::SetSdkKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  hasSdkKey_ = !key.empty();
}

bool SandboxAdNetwork::HasSdkKey() const {
  std::lock_guard lock(mutex_);
  return hasSdkKey_;
}

void SandboxAdNetwork::InitializeSdk() {
  AttachPresenter();
  std::lock_guard lock(mutex_);
  if (sdkStarting_) return;
  sdkStarting_ = true;
  sdkReadyAt_ = NowLocked() + settings_.sdkInitSeconds;
  const int state = settings_.consentDialogState;
  ScheduleLocked(
      settings_.sdkInitSeconds,
      [this] {
        sdkInitialized_ = true;
        return true;
      },
      [state](AdNetworkListener& l) { l.OnSdkInitialized(state); });
}

void SandboxAdNetwork::SetHasUserConsent(bool consented) {
  std::lock_guard lock(mutex_);
  consented_ = consented;
}

double SandboxAdNetwork::NowLocked() const {
  if (clock_ == Clock::Lockstep) return lockstepClock_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

// Queues one step for the worker; a negative delay counts as 0. The order number breaks ties, so
// entries due at the same moment go out as they were asked for. The wake-up matters when the new
// entry is due before the one the worker sleeps towards.
void SandboxAdNetwork::ScheduleLocked(double delay, std::function<bool()> apply, Notify notify) {
  due_.push(Due{NowLocked() + std::max(0.0, delay), nextOrder_++, std::move(apply), std::move(notify)});
  wake_.notify_all();
}

int SandboxAdNetwork::DrawLoadOutcomeLocked() {
  // Both draws happen for every load, so one outcome never shifts the stream of the next.
  const float fill = random_.Value();
  const float kind = random_.Value();
  if (!NetworkReachability::Current().IsReachable()) return AdNetworkError::NoNetwork;
  // With a fill rate of 0.8 and an error share of 0.2, a fill draw of 0.5 fills. A draw of 0.9
  // does not, and then a kind of 0.05 gives NetworkError, 0.15 NetworkTimeout and 0.6 NoFill: the
  // share is of the unfilled loads.
  if (settings_.fillRate >= 1.0 || fill < settings_.fillRate) return 0;
  if (kind < settings_.networkErrorShare) {
    return kind < settings_.networkErrorShare / 2 ? AdNetworkError::NetworkError : AdNetworkError::NetworkTimeout;
  }
  return AdNetworkError::NoFill;
}

std::string SandboxAdNetwork::NextAdvertiserLocked() {
  // Turns wrap around the list, which must not be empty: with three names, turn 3 gives the first
  // name again.
  const std::string& name = settings_.advertisers[static_cast<size_t>(advertiserTurn_) % settings_.advertisers.size()];
  ++advertiserTurn_;
  return name;
}

// With the SDK ready at 2.0, the clock at 0.5 and a latency of 1.0, the delay is 2.5 and the load
// ends at 3.0.
double SandboxAdNetwork::LoadDelayLocked() const {
  // Loads asked for while the SDK is still starting begin once it is up.
  return std::max(0.0, sdkReadyAt_ - NowLocked()) + settings_.loadLatencySeconds;
}

void SandboxAdNetwork::LoadFullScreen(bool rewarded, const std::string& unit) {
  AttachPresenter();
  std::lock_guard lock(mutex_);
  auto& units = rewarded ? rewardeds_ : interstitials_;
  FullScreenUnit& u = units[unit];
  if (u.loading) return;
  if (!sdkStarting_ || unit.empty()) {
    const int code = unit.empty() ? AdNetworkError::InvalidAdUnit : AdNetworkError::SdkNotInitialized;
    ScheduleLocked(0, {}, [rewarded, unit, code](AdNetworkListener& l) {
      rewarded ? l.OnRewardedAdLoadFailed(unit, code) : l.OnInterstitialLoadFailed(unit, code);
    });
    return;
  }
  // An ad already loaded is kept and reported again, with no draw from the random stream.
  if (u.ready) {
    ScheduleLocked(0, {}, [rewarded, unit](AdNetworkListener& l) {
      rewarded ? l.OnRewardedAdLoaded(unit) : l.OnInterstitialLoaded(unit);
    });
    return;
  }
  u.loading = true;
  const int code = DrawLoadOutcomeLocked();
  ScheduleLocked(
      LoadDelayLocked(),
      [this, rewarded, unit, code] {
        // The flags change before the listeners hear, so a show from inside the loaded callback
        // finds the ad ready.
        FullScreenUnit& done = (rewarded ? rewardeds_ : interstitials_)[unit];
        done.loading = false;
        done.ready = code == 0;
        return true;
      },
      [rewarded, unit, code](AdNetworkListener& l) {
        if (code == 0) rewarded ? l.OnRewardedAdLoaded(unit) : l.OnInterstitialLoaded(unit);
        else rewarded ? l.OnRewardedAdLoadFailed(unit, code) : l.OnInterstitialLoadFailed(unit, code);
      });
}

void SandboxAdNetwork::ShowFullScreen(bool rewarded, const std::string& unit) {
  AttachPresenter();
  std::lock_guard lock(mutex_);
  FullScreenUnit& u = (rewarded ? rewardeds_ : interstitials_)[unit];
  int code = 0;
  if (onScreen_) code = AdNetworkError::AdAlreadyShowing;
  else if (!u.ready) code = AdNetworkError::AdNotReady;
  if (code != 0) {
    ScheduleLocked(0, {}, [rewarded, unit, code](AdNetworkListener& l) {
      rewarded ? l.OnRewardedAdDisplayFailed(unit, code) : l.OnInterstitialDisplayFailed(unit, code);
    });
    return;
  }
  u.ready = false;
  onScreen_ = SandboxFullScreenAd{rewarded, unit, NextAdvertiserLocked()};
  toPresent_ = onScreen_;
  watchedToEnd_ = false;
  ScheduleLocked(0, {}, [rewarded, unit](AdNetworkListener& l) {
    rewarded ? l.OnRewardedAdDisplayed(unit) : l.OnInterstitialDisplayed(unit);
  });
}

void SandboxAdNetwork::LoadInterstitial(const std::string& unit) { LoadFullScreen(false, unit); }
void SandboxAdNetwork::ShowInterstitial(const std::string& unit) { ShowFullScreen(false, unit); }
void SandboxAdNetwork::LoadRewardedAd(const std::string& unit) { LoadFullScreen(true, unit); }
void SandboxAdNetwork::ShowRewardedAd(const std::string& unit) { ShowFullScreen(true, unit); }

void SandboxAdNetwork::CreateBanner(const std::string& unit, AdScreenPosition position) {
  AttachPresenter();
  std::lock_guard lock(mutex_);
  Banner& b = banners_[unit];
  b.position = position;
  b.loaded = false;
  const uint64_t generation = ++b.generation;
  const int code = !sdkStarting_ ? AdNetworkError::SdkNotInitialized : DrawLoadOutcomeLocked();
  const std::string advertiser = NextAdvertiserLocked();
  ScheduleLocked(
      LoadDelayLocked(),
      [this, unit, generation, code, advertiser] {
        auto it = banners_.find(unit);
        // A banner destroyed or created again meanwhile reports nothing.
        if (it == banners_.end() || it->second.generation != generation) return false;
        it->second.loaded = code == 0;
        it->second.advertiser = advertiser;
        return true;
      },
      [unit, code](AdNetworkListener& l) {
        if (code == 0) l.OnBannerLoaded(unit);
        else l.OnBannerLoadFailed(unit, code);
      });
}

void SandboxAdNetwork::ShowBanner(const std::string& unit) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(unit);
  if (it != banners_.end()) it->second.shown = true;
}

void SandboxAdNetwork::HideBanner(const std::string& unit) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(unit);
  if (it != banners_.end()) it->second.shown = false;
}

void SandboxAdNetwork::DestroyBanner(const std::string& unit) {
  std::lock_guard lock(mutex_);
  banners_.erase(unit);
}

void SandboxAdNetwork::SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(unit);
  if (it == banners_.end()) return;
  const float c[4] = {r, g, b, a};
  std::copy(std::begin(c), std::end(c), it->second.color);
}

std::optional<SandboxBannerView> SandboxAdNetwork::VisibleBanner() const {
  std::lock_guard lock(mutex_);
  // The map is sorted by unit name, so of two banners that are loaded and shown, the first name
  // wins.
  for (const auto& [unit, b] : banners_) {
    if (!b.loaded || !b.shown) continue;
    SandboxBannerView view;
    view.position = b.position;
    std::copy(std::begin(b.color), std::end(b.color), view.color);
    view.advertiser = b.advertiser;
    return view;
  }
  return std::nullopt;
}

std::optional<SandboxFullScreenAd> SandboxAdNetwork::TakeFullScreenAd() {
  std::lock_guard lock(mutex_);
  std::optional<SandboxFullScreenAd> taken = std::move(toPresent_);
  // Moving from an optional leaves it holding a value, so without this the next call would return
  // an ad again.
  toPresent_.reset();
  return taken;
}

void SandboxAdNetwork::ReportWatchedToEnd() {
  std::lock_guard lock(mutex_);
  if (!onScreen_ || !onScreen_->rewarded || watchedToEnd_) return;
  watchedToEnd_ = true;
  const std::string unit = onScreen_->unit;
  const std::string label = settings_.rewardLabel;
  const int amount = settings_.rewardAmount;
  ScheduleLocked(0, {}, [unit, label, amount](AdNetworkListener& l) { l.OnRewardedAdReceivedReward(unit, label, amount); });
}

void SandboxAdNetwork::ReportClicked() {
  std::lock_guard lock(mutex_);
  if (!onScreen_) return;
  // Copied, because onScreen_ may be empty or hold another ad by the time the worker sends the
  // callback.
  const SandboxFullScreenAd ad = *onScreen_;
  ScheduleLocked(0, {}, [ad](AdNetworkListener& l) {
    ad.rewarded ? l.OnRewardedAdClicked(ad.unit) : l.OnInterstitialClicked(ad.unit);
  });
}

void SandboxAdNetwork::ReportBannerClicked() {
  std::lock_guard lock(mutex_);
  for (const auto& [unit, b] : banners_) {
    if (!b.loaded || !b.shown) continue;
    const std::string u = unit;
    ScheduleLocked(0, {}, [u](AdNetworkListener& l) { l.OnBannerClicked(u); });
    return;
  }
}

void SandboxAdNetwork::ReportClosed() {
  std::lock_guard lock(mutex_);
  if (!onScreen_) return;
  const SandboxFullScreenAd ad = *onScreen_;
  // Cleared at once, so another ad can be shown before the hidden callback goes out. toPresent_
  // goes too, in case the presenter has not taken the ad yet.
  onScreen_.reset();
  toPresent_.reset();
  ScheduleLocked(0, {}, [ad](AdNetworkListener& l) {
    ad.rewarded ? l.OnRewardedAdHidden(ad.unit) : l.OnInterstitialHidden(ad.unit);
  });
}

bool SandboxAdNetwork::TopIsDueLocked() const {
  if (due_.empty()) return false;
  const Due& top = due_.top();
  if (top.at > NowLocked()) return false;
  // In lockstep a callback asked for between two pumps waits for the next
  // one, so it reaches the game in a frame that does not depend on timing.
  return clock_ == Clock::RealTime || top.order < releasedOrder_;
}

bool SandboxAdNetwork::DeliveredUpToNowLocked() const { return !busy_ && !TopIsDueLocked(); }

// In lockstep this must not be called from a listener: busy_ stays true until that callback
// returns, so the wait would never end. Nor may a listener block on the pumping thread.
void SandboxAdNetwork::Pump(double dt) {
  if (clock_ != Clock::Lockstep) return;
  std::unique_lock lock(mutex_);
  lockstepClock_ += std::max(0.0, dt);
  // Set before the wait, so callbacks that listeners ask for during this delivery stay queued for
  // a later Pump.
  releasedOrder_ = nextOrder_;
  // Most frames nothing falls due: the worker would only wake to sleep again.
  if (TopIsDueLocked()) wake_.notify_all();
  delivered_.wait(lock, [this] { return DeliveredUpToNowLocked(); });
}

void SandboxAdNetwork::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (due_.empty()) {
      wake_.wait(lock);
      continue;
    }
    if (!TopIsDueLocked()) {
      // The lockstep clock stands still between pumps, so only a wake-up can help. In real time
      // the sleep ends at the due time or at an earlier wake-up, and the loop checks again.
      if (clock_ == Clock::Lockstep) wake_.wait(lock);
      else wake_.wait_for(lock, std::chrono::duration<double>(due_.top().at - NowLocked()));
      continue;
    }
    Due next = due_.top();
    due_.pop();
    const bool deliver = !next.apply || next.apply();
    if (deliver && next.notify) {
      // Listeners may call back into the network, which takes mutex_, so it is released here.
      // busy_ tells Pump that a delivery is still going on although its entry has left the queue.
      busy_ = true;
      lock.unlock();
      {
        std::lock_guard listeners(listenerMutex_);
        for (AdNetworkListener* l : listeners_) next.notify(*l);
      }
      lock.lock();
      busy_ = false;
    }
    delivered_.notify_all();
  }
}

// Does nothing without an engine, so later calls try again. The engine owns the module; presenter_
// only points at it.
void SandboxAdNetwork::AttachPresenter() {
  if (presenter_ || !engine::Engine::HasCurrent()) return;
  presenter_ = &engine::Engine::Current().AddModule(std::make_unique<SandboxAdPresenter>(*this));
}

void SandboxAdNetwork::DetachPresenter(SandboxAdPresenter* presenter) {
  if (presenter_ == presenter) presenter_ = nullptr;
}

}  // namespace platform
