// The remote configuration's cached documents (the fetched one and the
// activated one) of any content: a start reads them, keeps what is not ours
// aside and answers values; nothing throws, crashes or recurses without end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileSystem.h"
#include "platform/DataDirectory.h"
#include "platform/FileSystem.h"
#include "platform/HttpRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), platform::DataDirectory::SetOverride("/fuzz"), true);
  (void)quiet;
  static platform::FakeFileSystem files;
  static platform::HttpRemoteConfig config;
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The first byte picks the file; the rest is its content.
  const bool fetched = size > 0 && (data[0] & 1) != 0;
  files.files.clear();
  const std::string folder = platform::HttpRemoteConfig::Folder();
  files.files[platform::FileSystem::Join(folder, fetched ? "fetched.json" : "activated.json")] = input.substr(size > 0 ? 1 : 0);
  config.ReloadFromDisk();
  for (const auto& key : config.Keys()) config.GetValue(key);
  config.ActivateFetched();
  config.GetValue("title_hint");
  return 0;
}
