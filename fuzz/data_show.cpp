// "data show" on a data folder whose files hold any content: a stored
// object (plain, and enciphered with the real key so the bytes reach the
// printer behind the cipher), the notification schedule and the activated
// remote values. It prints one JSON document; nothing crashes or recurses
// without end, however the content nests.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "fakes/FakeFileSystem.h"
#include "framework/storage/DataCommands.h"
#include "framework/storage/Enc.h"
#include "framework/storage/ObjectStorage.h"
#include "platform/FileSystem.h"
#include "platform/StoredLocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  static platform::FakeFileSystem files;
  static const Orvane::Enc realKey(build_settings::kStoragePassword, Orvane::ObjectStorage::DefaultDirName);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string folder = "/fuzz-data";
  const std::string objects = platform::FileSystem::Join(folder, Orvane::ObjectStorage::DefaultDirName);
  files.files.clear();
  files.files[platform::FileSystem::Join(objects, "Plain")] = input;
  files.files[platform::FileSystem::Join(objects, "Enciphered")] = realKey.EncryptString(input);
  files.files[platform::FileSystem::Join(folder, platform::StoredLocalNotifications::FileName)] = input;
  files.files[platform::FileSystem::Join(folder, "remoteconfig/activated.json")] = input;
  std::ostringstream out, err;
  for (bool raw : {false, true}) Orvane::DataCommands::RunDataShow(folder, raw, out, err);
  return 0;
}
