#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/AdNetworkListener.h"
#include "platform/AdNetworkService.h"

namespace platform {

/// The ad network for tests: records every call, and lets the test play the
/// network's part by raising callbacks itself (on the test's thread or any).
class FakeAdNetwork final : public AdNetworkService {
 public:
  FakeAdNetwork() { SetCurrent(this); }
  ~FakeAdNetwork() override {
    SetCurrent(nullptr);
    std::lock_guard lock(listenerMutex_);
    for (AdNetworkListener* l : listeners_) l->OnNetworkGone();
  }
  FakeAdNetwork(const FakeAdNetwork&) = delete;
  FakeAdNetwork& operator=(const FakeAdNetwork&) = delete;

  void AddListener(AdNetworkListener* l) override {
    std::lock_guard lock(listenerMutex_);
    listeners_.push_back(l);
  }
  void RemoveListener(AdNetworkListener* l) override {
    std::lock_guard lock(listenerMutex_);
    std::erase(listeners_, l);
  }
  void SetSdkKey(const std::string&) override { Record("SetSdkKey"); }
  void InitializeSdk() override { Record("InitializeSdk"); }
  void SetHasUserConsent(bool c) override { Record(c ? "SetHasUserConsent:true" : "SetHasUserConsent:false"); }
  void CreateBanner(const std::string& u, AdScreenPosition p) override {
    Record("CreateBanner:" + u + ":" + std::to_string(static_cast<int>(p)));
  }
  void ShowBanner(const std::string& u) override { Record("ShowBanner:" + u); }
  void HideBanner(const std::string& u) override { Record("HideBanner:" + u); }
  void DestroyBanner(const std::string& u) override { Record("DestroyBanner:" + u); }
  void SetBannerBackgroundColor(const std::string& u, float, float, float, float) override {
    Record("SetBannerBackgroundColor:" + u);
  }
  void LoadInterstitial(const std::string& u) override { Record("LoadInterstitial:" + u); }
  void ShowInterstitial(const std::string& u) override { Record("ShowInterstitial:" + u); }
  void LoadRewardedAd(const std::string& u) override { Record("LoadRewardedAd:" + u); }
  void ShowRewardedAd(const std::string& u) override { Record("ShowRewardedAd:" + u); }

  /// Raises a callback on every listener, as the network would.
  template <class F>
  void Raise(F&& callback) {
    std::lock_guard lock(listenerMutex_);
    for (AdNetworkListener* l : listeners_) callback(*l);
  }
  /// Every call so far, oldest first ("LoadInterstitial:<unit>").
  std::vector<std::string> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  /// How many calls start with the text.
  int Count(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& c : calls_) n += c.rfind(prefix, 0) == 0;
    return n;
  }

 private:
  void Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  mutable std::mutex mutex_;
  std::mutex listenerMutex_;  // a callback may call back into the network
  std::vector<AdNetworkListener*> listeners_;
  std::vector<std::string> calls_;
};

}  // namespace platform
