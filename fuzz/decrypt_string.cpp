// Any text handed to the cipher either deciphers or throws the storage error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/storage/Enc.h"
#include "framework/storage/StorageFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Orvane::Enc enc("fuzz password", "fuzz salt");
  try {
    enc.DecryptString(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const Orvane::StorageFormatError&) {
  }
  return 0;
}
