#pragma once

#include "platform/FirebaseAnalyticsService.h"
#include "platform/JsonLinesFile.h"

namespace platform {

/// Writes what Firebase Analytics would send to analytics/firebase.jsonl.
class JsonLinesFirebaseAnalytics final : public FirebaseAnalyticsService {
 public:
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void CheckAndFixDependenciesAsync() override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) override;

 private:
  JsonLinesFile file_{"firebase"};
  // With collection off the SDK sends nothing, so nothing is written.
  bool collecting_ = true;
};

}  // namespace platform
