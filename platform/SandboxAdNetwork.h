#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "platform/AdNetworkService.h"
#include "platform/SandboxAdSettings.h"

namespace platform {

class SandboxAdPresenter;

/// A full-screen ad the network has put up, for the presenter to draw.
struct SandboxFullScreenAd {
  bool rewarded = false;
  std::string unit;
  std::string advertiser;
};

/// A banner the presenter should draw.
struct SandboxBannerView {
  AdScreenPosition position = AdScreenPosition::BottomCenter;
  float color[4] = {1, 1, 1, 1};
  std::string advertiser;
};

/// Our own ad network, shaped like a mediation SDK: loads take a set time
/// and fill at a set rate (with a real network's error codes), and every
/// callback comes from the network's own worker thread. Its ads are drawn
/// over the game by a SandboxAdPresenter.
///
/// Two clocks. In real time (interactive play) loads finish when their
/// latency has passed on the wall clock and the player closes the ads. In
/// lockstep (headless and scripted runs) time is what Pump has advanced:
/// each frame Pump moves the clock by the frame's time and waits until the
/// worker has delivered everything that fell due, so a callback always
/// reaches the game in the same frame; outcomes come from a seeded stream
/// drawn in request order. The same seed then gives the same run.
class SandboxAdNetwork final : public AdNetworkService {
 public:
  enum class Clock { RealTime, Lockstep };

  SandboxAdNetwork(SandboxAdSettings settings, Clock clock, uint64_t seed);
  /// Stops the worker; callbacks not yet delivered are dropped.
  ~SandboxAdNetwork() override;
  SandboxAdNetwork(const SandboxAdNetwork&) = delete;
  SandboxAdNetwork& operator=(const SandboxAdNetwork&) = delete;

  void AddListener(AdNetworkListener* listener) override;
  void RemoveListener(AdNetworkListener* listener) override;
  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  void SetHasUserConsent(bool consented) override;
  void CreateBanner(const std::string& unit, AdScreenPosition position) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
  void LoadInterstitial(const std::string& unit) override;
  void ShowInterstitial(const std::string& unit) override;
  void LoadRewardedAd(const std::string& unit) override;
  void ShowRewardedAd(const std::string& unit) override;

  /// Main thread, once per frame: in lockstep, advances the clock by dt and
  /// waits until every callback due by then was delivered. Does nothing in real time.
  void Pump(double dt);
  /// The full-screen ad put up since the last call, if any (main thread).
  std::optional<SandboxFullScreenAd> TakeFullScreenAd();
  /// The banner on screen now, if any.
  std::optional<SandboxBannerView> VisibleBanner() const;
  /// The player closed the full-screen ad on screen.
  void ReportClosed();
  /// The player tapped the full-screen ad.
  void ReportClicked();
  /// The player tapped the banner.
  void ReportBannerClicked();
  /// The rewarded video on screen was watched to the end.
  void ReportWatchedToEnd();

  /// The settings in use.
  const SandboxAdSettings& settings() const { return settings_; }
  /// True when ads run on the lockstep clock (and close themselves).
  bool IsLockstep() const { return clock_ == Clock::Lockstep; }
  /// The key given with SetSdkKey (never logged).
  bool HasSdkKey() const;

  /// Plugs a presenter into the running engine, once (main thread).
  void AttachPresenter();
  /// Called by the presenter when its engine goes away.
  void DetachPresenter(SandboxAdPresenter* presenter);

 private:
  using Notify = std::function<void(AdNetworkListener&)>;
  struct Due {
    double at;
    uint64_t order;
    std::function<bool()> apply;  // runs under the lock; false drops the callback
    Notify notify;                // runs on the worker, outside the lock
    bool operator>(const Due& o) const { return at != o.at ? at > o.at : order > o.order; }
  };
  struct FullScreenUnit {
    bool loading = false;
    bool ready = false;
  };
  struct Banner {
    AdScreenPosition position = AdScreenPosition::BottomCenter;
    bool loaded = false;
    bool shown = false;
    float color[4] = {1, 1, 1, 1};
    std::string advertiser;
    uint64_t generation = 0;
  };

  double NowLocked() const;
  void ScheduleLocked(double delay, std::function<bool()> apply, Notify notify);
  double LoadDelayLocked() const;
  void LoadFullScreen(bool rewarded, const std::string& unit);
  void ShowFullScreen(bool rewarded, const std::string& unit);
  /// Draws the outcome of one load: 0 when it fills, else the error code.
  int DrawLoadOutcomeLocked();
  std::string NextAdvertiserLocked();
  void Run();
  bool DeliveredUpToNowLocked() const;
  bool TopIsDueLocked() const;

  const SandboxAdSettings settings_;
  const Clock clock_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // the worker waits on it
  std::condition_variable delivered_; // Pump waits on it
  std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
  uint64_t nextOrder_ = 0;
  double lockstepClock_ = 0.0;
  uint64_t releasedOrder_ = 0;  // lockstep: callbacks scheduled before the last Pump
  std::chrono::steady_clock::time_point started_;
  bool busy_ = false;
  bool stop_ = false;
  bool sdkInitialized_ = false;
  bool sdkStarting_ = false;
  double sdkReadyAt_ = 0.0;
  bool hasSdkKey_ = false;
  bool consented_ = false;
  engine::RandomGenerator random_;
  int advertiserTurn_ = 0;
  std::map<std::string, FullScreenUnit> interstitials_;
  std::map<std::string, FullScreenUnit> rewardeds_;
  std::map<std::string, Banner> banners_;
  std::optional<SandboxFullScreenAd> toPresent_;
  std::optional<SandboxFullScreenAd> onScreen_;
  bool watchedToEnd_ = false;

  std::mutex listenerMutex_;
  std::vector<AdNetworkListener*> listeners_;
  SandboxAdPresenter* presenter_ = nullptr;  // main thread only
  std::thread worker_;
};

}  // namespace platform
