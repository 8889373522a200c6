#pragma once

#include <atomic>

#include "platform/NetworkReachability.h"

namespace platform {

/// The test stand-in: answers what the test sets.
class FakeNetworkReachability final : public NetworkReachability {
 public:
  FakeNetworkReachability() { SetCurrent(this); }
  ~FakeNetworkReachability() override { SetCurrent(nullptr); }
  FakeNetworkReachability(const FakeNetworkReachability&) = delete;
  FakeNetworkReachability& operator=(const FakeNetworkReachability&) = delete;
  bool IsReachable() const override { return reachable; }
  /// The answer given.
  std::atomic<bool> reachable{true};
};

}  // namespace platform
