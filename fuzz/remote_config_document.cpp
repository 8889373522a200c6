// A fetched remote-configuration document of any content: it is refused or
// turned into text values, and every value read back the ways the game reads
// values (as a number, a flag, a JSON object) neither crashes nor recurses
// without end, whatever its nesting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/HttpRemoteConfig.h"
#include "platform/OutsideJson.h"
#include "platform/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::RemoteConfigService;
  const std::string body(reinterpret_cast<const char*>(data), size);
  const auto values = platform::HttpRemoteConfig::ParseDocument(body);
  if (!values) return 0;
  for (const auto& [key, text] : *values) {
    RemoteConfigService::AsBool(text);
    RemoteConfigService::AsLong(text);
    RemoteConfigService::AsFloat(text);
    const nlohmann::json value = platform::OutsideJson::Parse(text);
    if (!value.is_discarded()) (void)value.dump();
  }
  return 0;
}
