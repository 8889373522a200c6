// A store file of any content loads without crashing: either its entries or
// an empty store with the file kept aside. The input is tried three ways: as
// a plain file, as a file of the enciphered storage (mostly refused by the
// cipher), and enciphered with that storage's real key first, so that the
// bytes reach the JSON reader behind the cipher.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "framework/storage/Enc.h"
#include "framework/storage/KeyValueStore.h"
#include "framework/storage/ObjectStorage.h"
#include "fakes/FakeFileSystem.h"

namespace {
void LoadAndUse(Orvane::ObjectStorage& storage, platform::FakeFileSystem& files, const std::string& content) {
  files.files[storage.GetPath("store")] = content;
  Orvane::KeyValueStore store("store", &storage);
  store.Load();
  for (const auto& key : store.Keys()) store.GetInt(key);
  store.Set("after", 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  // Built once: each storage derives its cipher key, which is slow on purpose.
  static platform::FakeFileSystem files;
  static Orvane::ObjectStorage plain("Plain");
  static Orvane::ObjectStorage enciphered("Enciphered");
  static const Orvane::Enc realKey(build_settings::kStoragePassword, "Enciphered");
  plain.SetEncryptData(false);
  files.files.clear();
  const std::string input(reinterpret_cast<const char*>(data), size);
  LoadAndUse(plain, files, input);
  LoadAndUse(enciphered, files, input);
  LoadAndUse(enciphered, files, realKey.EncryptString(input));
  return 0;
}
