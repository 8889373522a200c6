// The ordered reading of stored records against nlohmann's own: for any text
// within the depth limit both refuse it or both read the same values in the
// same order, repeated members included. Inputs are kept small, where
// nlohmann's reading is still quick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/OrderedJsonParser.h"
#include "platform/OutsideJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!platform::OutsideJson::DepthWithin(text)) return 0;
  const nlohmann::ordered_json theirs = nlohmann::ordered_json::parse(text, nullptr, false);
  const nlohmann::ordered_json ours = platform::OrderedJsonParser::Parse(text);
  if (ours.is_discarded() != theirs.is_discarded()) std::abort();
  if (!theirs.is_discarded() && ours.dump() != theirs.dump()) std::abort();
  return 0;
}
