#pragma once

#include "platform/FacebookService.h"
#include "platform/JsonLinesFile.h"

namespace platform {

/// Writes what the Facebook SDK would send to analytics/facebook.jsonl. Its
/// app id is the build setting; initialising completes at once.
class JsonLinesFacebook final : public FacebookService {
 public:
  std::vector<std::string> AppIds() const override;
  std::string AppId() const override;
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const std::optional<std::map<std::string, ServiceValue>>& parameters) override;

 private:
  JsonLinesFile file_{"facebook"};
  bool initialized_ = false;
};

}  // namespace platform
