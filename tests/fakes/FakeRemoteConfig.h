#pragma once

#include <deque>
#include <set>

#include "platform/RemoteConfigService.h"

namespace platform {

/// The remote configuration for tests. The "server" values are set by the
/// test; a fetch waits until the test finishes it (on the test's thread),
/// unless `completesAtOnce` is set.
class FakeRemoteConfig : public RemoteConfigService {
 public:
  /// What the server would send.
  std::map<std::string, std::string> server;
  /// When true, FetchAsync completes inside the call.
  bool completesAtOnce = false;
  /// The status a fetch ends with.
  RemoteFetchStatus outcome = RemoteFetchStatus::Completed;
  /// Cache expirations of the fetches asked for, oldest first.
  std::vector<TimeSpan> fetchExpirations;
  /// Number of activations asked for.
  int activations = 0;

  void SetDeveloperMode(bool enabled) override { developerMode_ = enabled; }
  bool DeveloperMode() const override { return developerMode_; }
  void SetDefaults(const std::map<std::string, std::string>& defaults) override { defaults_ = defaults; }
  void FetchAsync(TimeSpan cacheExpiration, double, FetchCallback done) override {
    fetchExpirations.push_back(cacheExpiration);
    pending_.push_back(std::move(done));
    if (completesAtOnce) FinishFetch();
  }
  /// Ends the oldest pending fetch with `outcome`; false when none waits.
  bool FinishFetch() {
    if (pending_.empty()) return false;
    FetchCallback done = std::move(pending_.front());
    pending_.pop_front();
    if (outcome == RemoteFetchStatus::Completed) fetched_ = server;
    if (done) done(outcome);
    return true;
  }
  /// Fetches still waiting.
  size_t PendingFetches() const { return pending_.size(); }
  bool ActivateFetched() override {
    ++activations;
    if (!fetched_) return false;
    active_ = *fetched_;
    fetched_.reset();
    return true;
  }
  std::vector<std::string> Keys() const override {
    std::set<std::string> keys;
    for (const auto& [k, v] : active_) keys.insert(k);
    for (const auto& [k, v] : defaults_) keys.insert(k);
    return {keys.begin(), keys.end()};
  }
  std::optional<std::string> GetValue(const std::string& key) const override {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
  }
  void GetInstanceToken(std::function<void(std::optional<std::string>)> done) override {
    if (done) done(std::string("fake-token"));
  }
  /// The defaults handed over last.
  const std::map<std::string, std::string>& defaults() const { return defaults_; }

 private:
  bool developerMode_ = false;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::deque<FetchCallback> pending_;
};

}  // namespace platform
