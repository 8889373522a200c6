/*
 * Keeps the last consent choice in process-wide atomics, so it can be set on one thread and read
 * on another without a lock.
 */
#include "platform/AdMobConsentBridge.h"

#include <atomic>

#include "engine/core/Log.h"

namespace platform {
namespace {
std::atomic<bool> gPersonalized{false};
std::atomic<int> gCalls{0};
}  // namespace

// An unknown method is logged and changes neither the choice nor the count.
void AdMobConsentBridge::Call(const std::string& method, const std::string& /*publisherId*/) {
  if (method != "setAdMobPersonalized" && method != "setAdMobNonPersonalized") {
    engine::Log::Error("Unknown AdMob consent method: " + method);
    return;
  }
  gPersonalized = method == "setAdMobPersonalized";
  ++gCalls;
  engine::Log::Info(std::string("AdMob ads are ") + (gPersonalized ? "personalised" : "not personalised"));
}

bool AdMobConsentBridge::IsPersonalized() { return gPersonalized; }

int AdMobConsentBridge::CallCount() { return gCalls; }

}  // namespace platform
