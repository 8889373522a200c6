#include "platform/JsonLinesFile.h"

#include <fstream>

#include "engine/core/Log.h"
#include "platform/DataDirectory.h"
#include "platform/FileSystem.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::string service) : service_(std::move(service)) {}

std::string JsonLinesFile::Path() const {
  return FileSystem::Join(FileSystem::Join(DataDirectory::Path(), "analytics"), service_ + ".jsonl");
}

void JsonLinesFile::Append(const nlohmann::json& line) const {
  const std::string path = Path();
  FileSystem::Current().CreateDirectories(FileSystem::Join(DataDirectory::Path(), "analytics"));
  std::ofstream out(path, std::ios::app);
  out << line.dump() << '\n';
  if (!out) engine::Log::Warning("Analytics stand-in could not write " + path);
}

nlohmann::json JsonLinesFile::ToJson(const ServiceValue& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

}  // namespace platform
