// The preference read path on any input: as the bytes of the database file
// (the game's store and the read-only one of "data show" both open it), and
// as the deciphered text of the user record behind the real preference key.
// Nothing throws or crashes, and the numbers read back are in range.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "framework/storage/EncryptedPrefs.h"
#include "framework/storage/Enc.h"
#include "framework/user/UserData.h"
#include "fakes/FakePreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoredSettings.h"

namespace {
namespace fs = std::filesystem;
using Prefs = Orvane::IOUtility::EncryptedPrefs;

// In memory where the machine offers it: every run syncs a file or two.
const fs::path& Folder() {
  static const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  static const fs::path folder = base / ("chomp-fuzz-prefs-" + std::to_string(::getpid()));
  return folder;
}

void ReadDatabaseFile(const std::string& bytes) {
  fs::remove_all(Folder());
  fs::create_directories(Folder());
  const std::string path = (Folder() / "prefs.sqlite").string();
  std::ofstream(path, std::ios::binary) << bytes;
  {
    platform::SqlitePreferenceStore shown(path, platform::SqlitePreferenceStore::Access::ReadOnly);
    for (const auto& entry : shown.Entries()) shown.GetString(entry.name);
  }
  platform::SqlitePreferenceStore store(path);
  platform::PreferenceStore::SetCurrent(&store);
  const int level = platform::StoredSettings::Level(platform::StoredSettings::SpeedLevelKey, 1);
  if (level < 1 || level > platform::StoredSettings::MaxLevel || platform::StoredSettings::Kills() < 0) {
    __builtin_trap();
  }
  Prefs::LoadEncryptedObject<Orvane::UserData>("UserData");
  store.SetInt("after", 1);
  store.Save();
  platform::PreferenceStore::SetCurrent(nullptr);
}

void ReadUserRecord(const std::string& json) {
  platform::FakePreferenceStore prefs;
  Prefs::SetEncryptedString("UserData", json);
  const auto record = Prefs::LoadEncryptedObject<Orvane::UserData>("UserData");
  if (!record) return;
  if (record->TotalGames < 0 || record->TotalLoginDays < 0 || record->ContinuousLoginDays < 0) __builtin_trap();
  for (const auto& coin : record->VirtualCoins) {
    if (coin && (coin->Current() < 0 || coin->Accumulation() < 0)) __builtin_trap();
  }
  record->FirstLoginDate();
  record->KeyToValue();
  Prefs::SetEncryptedObject("UserData", *record);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  const std::string input(reinterpret_cast<const char*>(data), size);
  ReadDatabaseFile(input);
  ReadUserRecord(input);
  return 0;
}
