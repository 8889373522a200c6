#pragma once

#include <atomic>

#include "platform/NetworkReachability.h"

namespace platform {

/// The desktop answer: a setting, reachable unless the run said otherwise
/// (a desktop has no radio to ask, and a run can play "offline").
class ConfiguredNetworkReachability final : public NetworkReachability {
 public:
  bool IsReachable() const override { return reachable_; }
  /// Sets the answer.
  void SetReachable(bool reachable) { reachable_ = reachable; }
  /// The one desktop instance.
  static ConfiguredNetworkReachability& Instance();

 private:
  std::atomic<bool> reachable_{true};
};

}  // namespace platform
