#include <benchmark/benchmark.h>

#include <filesystem>

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/storage/Enc.h"
#include "framework/storage/EncKeyCache.h"
#include "framework/storage/KeyValueStore.h"
#include "framework/storage/ObjectStorage.h"
#include "framework/user/UserDataManager.h"
#include "platform/DataDirectory.h"
#include "fakes/FakePreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

std::string BenchDir() {
  const auto dir = std::filesystem::temp_directory_path() / "chomp-bench-storage";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// One save of a user record with 20 named values into the SQLite store
// (encipher name and value, write, commit). Goal: at most 1 ms.
void BM_SaveUserData(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  const std::string dir = BenchDir();
  platform::DataDirectory::SetOverride(dir);
  platform::SqlitePreferenceStore prefs(dir + "/bench-prefs.sqlite");
  platform::PreferenceStore::SetCurrent(&prefs);
  Orvane::UserDataManager::ResetInstanceForTests();
  auto& manager = Orvane::UserDataManager::Instance();
  for (int i = 0; i < 20; ++i) manager.AddValue("Value" + std::to_string(i), Orvane::ExtensionValue{i, i * 10});
  manager.GetVirtualCoin("Coin")->EarnVirtualCoin(1000);
  for (auto _ : state) manager.SaveData();
  platform::PreferenceStore::SetCurrent(nullptr);
  Orvane::UserDataManager::ResetInstanceForTests();
}
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond);

// Building a cipher: the first for a password and salt runs the 1000-iteration
// key derivation ("derive"); every later one takes the key from the run's cache.
void BM_ConstructEnc(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  for (auto _ : state) {
    if (cold) Orvane::EncKeyCache::Shared().Clear();
    Orvane::Enc enc(build_settings::kPrefsPassword, build_settings::kPrefsSalt);
    benchmark::DoNotOptimize(enc);
  }
  state.SetLabel(cold ? "derive" : "cached");
}
BENCHMARK(BM_ConstructEnc)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 1000 changes of a store: one file write each with AutoSave, against one
// write for the whole group.
void BM_ThousandSets(benchmark::State& state) {
  const bool grouped = state.range(0) != 0;
  platform::DataDirectory::SetOverride(BenchDir());
  Orvane::ObjectStorage storage("BenchStorage");
  for (auto _ : state) {
    Orvane::KeyValueStore store("bench", &storage);
    auto sets = [&] {
      for (int i = 0; i < 1000; ++i) store.Set("key" + std::to_string(i % 50), i);
    };
    if (grouped) store.SetMultiKeysScope(sets);
    else sets();
  }
  state.SetLabel(grouped ? "SetMultiKeysScope" : "AutoSave");
}
BENCHMARK(BM_ThousandSets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
