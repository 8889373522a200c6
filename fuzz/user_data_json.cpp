// A user record of any JSON text reads or is refused with the storage error,
// and what reads writes back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "framework/storage/RecordJson.h"
#include "framework/user/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  Orvane::UserData record;
  try {
    Orvane::RecordJson::Read(std::string(reinterpret_cast<const char*>(data), size), record);
  } catch (const Orvane::StorageFormatError&) {
    return 0;
  }
  record.FirstLoginDate();
  record.GetBest("x");
  Orvane::RecordJson::Write(record);
  return 0;
}
