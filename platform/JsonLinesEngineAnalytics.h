#pragma once

#include "platform/EngineAnalyticsService.h"
#include "platform/JsonLinesFile.h"

namespace platform {

/// Writes what the engine's analytics service would send to analytics/engine.jsonl.
class JsonLinesEngineAnalytics final : public EngineAnalyticsService {
 public:
  void CustomEvent(const std::string& name) override;
  void CustomEvent(const std::string& name, const std::map<std::string, ServiceValue>& parameters) override;
  void SetUserId(const std::string& id) override;

 private:
  JsonLinesFile file_{"engine"};
};

}  // namespace platform
