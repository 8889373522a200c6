/*
 * Appends JSON records to a per-service file in the data folder. Append opens and closes the file
 * for each record, using the path that Resolve caches.
 */
#include "platform/JsonLinesFile.h"

#include <fstream>

#include "engine/core/Log.h"
#include "platform/DataDirectory.h"
#include "platform/FileSystem.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::string service) : service_(std::move(service)) {}

const std::string& JsonLinesFile::Resolve() const {
  const std::string& data = DataDirectory::Path();
  // Worked out again when the data folder changes, so later lines follow it to the new place.
  if (path_.empty() || data != dataDir_) {
    dataDir_ = data;
    dir_ = FileSystem::Join(data, "analytics");
    path_ = FileSystem::Join(dir_, service_ + ".jsonl");
  }
  return path_;
}

std::string JsonLinesFile::Path() const { return Resolve(); }

void JsonLinesFile::Append(const nlohmann::json& line) const {
  const std::string& path = Resolve();
  std::ofstream out(path, std::ios::app);
  if (!out.is_open()) {
    // The folder is made when first needed (or again, when it was removed).
    FileSystem::Current().CreateDirectories(dir_);
    // A successful open clears the failure state left by the first try.
    out.open(path, std::ios::app);
  }
  // dump escapes line breaks inside strings, so a record stays on one line.
  out << line.dump() << '\n';
  if (!out) engine::Log::Warning("Analytics stand-in could not write " + path);
}

nlohmann::json JsonLinesFile::ToJson(const ServiceValue& value) {
  return std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nlohmann::json(nullptr);
        else return nlohmann::json(v);
      },
      value);
}

}  // namespace platform
