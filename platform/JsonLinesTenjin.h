#pragma once

#include "platform/JsonLinesFile.h"
#include "platform/TenjinService.h"

namespace platform {

/// Writes what Tenjin would send to analytics/tenjin.jsonl. The deferred
/// deep link is answered from <data>/attribution.json (an object of strings)
/// when that file exists, and not at all otherwise.
class JsonLinesTenjin final : public TenjinService {
 public:
  void OptIn() override;
  void OptOut() override;
  void Connect() override;
  void SendEvent(const std::string& name) override;
  void SendEvent(const std::string& name, const std::string& value) override;
  void GetDeeplink(DeeplinkCallback callback) override;

 private:
  JsonLinesFile file_{"tenjin"};
  // An opted-out SDK keeps its calls to itself: nothing it would send is written.
  bool optedOut_ = false;
};

}  // namespace platform
