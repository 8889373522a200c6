// A stage's stored record and the stage numbers beside it, of any content
// behind the real cipher, read back sane: playing, failing and clearing the
// stage on top of them never overflows and never throws.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/storage/Enc.h"
#include "framework/storage/KeyValueStoreRepository.h"
#include "framework/storage/ObjectStorage.h"
#include "fakes/FakeFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  static platform::FakeFileSystem files;
  static Orvane::ObjectStorage storage(Orvane::ObjectStorage::DefaultDirName);
  static const Orvane::Enc realKey(build_settings::kStoragePassword, Orvane::ObjectStorage::DefaultDirName);
  files.files.clear();
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The input is the record of stage 7 and the text of every stage number.
  nlohmann::ordered_json record = {{"keys", {"7"}}, {"values", {input}}};
  nlohmann::ordered_json meta = {{"keys", {"LastPlayStageID", "LastClearStageID", "MaxClearStageID"}},
                                 {"values", {input, input, input}}};
  const auto dump = [](const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  };
  files.files[storage.GetPath("Normal.Normal.Til0")] = realKey.EncryptString(dump(record));
  files.files[storage.GetPath("Normal.MetaData")] = realKey.EncryptString(dump(meta));

  Orvane::KeyValueStoreRepository repository(storage);
  Orvane::StageScoreManager stages(Orvane::StageScoreManager::DefaultKey,
                                   [](int64_t best, int64_t score) { return score > best; }, repository);
  stages.SetCoorperateWithUserDataManager(false);
  stages.SetCoorperateWithAnalyticsManager(false);
  const int next = stages.MaxClearStageID() + 1;
  if (next < 1 || next > Orvane::StageScoreManager::MaxStageId + 1) __builtin_trap();
  stages.GetRecord(7);
  stages.StartStage(7);
  stages.Fail(7);
  stages.Success(7, INT64_MAX, 1 << 30);
  const auto after = stages.GetRecord(7);
  if (!after || after->playCount < 0 || after->clearCount < 0) __builtin_trap();
  return 0;
}
