#include "platform/AdNetworkService.h"

#include <memory>

#include "platform/SandboxAdNetwork.h"

namespace platform {
namespace {
AdNetworkService* gCurrent = nullptr;
}  // namespace

AdNetworkService& AdNetworkService::Current() {
  if (gCurrent) return *gCurrent;
  // Nobody installed one (a tool, a test that forgot): a real-time sandbox
  // with the packaged settings, made once for the process.
  static SandboxAdNetwork fallback(SandboxAdSettings::Load(SandboxAdSettings::DefaultPath()),
                                   SandboxAdNetwork::Clock::RealTime, 0);
  return fallback;
}

void AdNetworkService::SetCurrent(AdNetworkService* service) { gCurrent = service; }

}  // namespace platform
