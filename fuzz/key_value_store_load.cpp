// A store file of any content loads without crashing: either its entries or
// an empty store with the file kept aside.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "framework/storage/KeyValueStore.h"
#include "framework/storage/ObjectStorage.h"
#include "platform/FakeFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  // Built once: each storage derives its cipher key, which is slow on purpose.
  static platform::FakeFileSystem files;
  static Orvane::ObjectStorage plain("Plain");
  static Orvane::ObjectStorage enciphered("Enciphered");
  plain.SetEncryptData(false);
  files.files.clear();
  for (Orvane::ObjectStorage* each : {&plain, &enciphered}) {
    Orvane::ObjectStorage& storage = *each;
    files.files[storage.GetPath("store")] = std::string(reinterpret_cast<const char*>(data), size);
    Orvane::KeyValueStore store("store", &storage);
    store.Load();
    for (const auto& key : store.Keys()) store.GetInt(key);
    store.Set("after", 1);
  }
  return 0;
}
