#include "platform/StoredRange.h"

#include <set>

#include "engine/core/Log.h"

namespace platform {
namespace {
std::set<std::string>& Warned() {
  static std::set<std::string> entries;
  return entries;
}
}  // namespace

void StoredRange::Warn(const std::string& entry, const std::string& stored, const std::string& used) {
  // A value read every frame would otherwise fill the log.
  if (!Warned().insert(entry).second) return;
  engine::Log::Warning("Stored " + entry + " = " + stored + " is out of range; read as " + used + ".");
}

void StoredRange::ResetForTests() { Warned().clear(); }

}  // namespace platform
