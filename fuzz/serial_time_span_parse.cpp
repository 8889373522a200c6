// Parsing any text gives a time span or a format error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/user/SerialTimeSpan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Orvane::SerialTimeSpan span;
  if (Orvane::SerialTimeSpan::TryParse(std::string(reinterpret_cast<const char*>(data), size), span)) {
    span.ConvertToProperTimeUnit();
    span.ToString();
  }
  return 0;
}
