#pragma once

#include "platform/AdvertisingIdService.h"

namespace platform {

/// The advertising id for tests: keeps the request until the test answers it.
class FakeAdvertisingId final : public AdvertisingIdService {
 public:
  FakeAdvertisingId() { SetCurrent(this); }
  ~FakeAdvertisingId() override { SetCurrent(nullptr); }
  FakeAdvertisingId(const FakeAdvertisingId&) = delete;
  FakeAdvertisingId& operator=(const FakeAdvertisingId&) = delete;
  void RequestAdvertisingId(Callback callback) override { pending = std::move(callback); }
  /// Answers the waiting request; false when none waits.
  bool Answer(const std::string& id, bool trackingEnabled) {
    if (!pending) return false;
    Callback c = std::move(pending);
    pending = nullptr;
    c(id, trackingEnabled, "");
    return true;
  }
  Callback pending;
};

}  // namespace platform
