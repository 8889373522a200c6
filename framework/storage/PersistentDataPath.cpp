/*
 * Asks the platform for its data directory when first needed and keeps the answer in one static
 * string, where empty means that the platform must be asked again.
 */
#include "framework/storage/PersistentDataPath.h"

#include "platform/DataDirectory.h"

namespace Orvane {
namespace {
std::string& Kept() {
  static std::string path;
  return path;
}
}  // namespace

std::shared_ptr<PersistentDataPath> PersistentDataPath::Instance() {
  static const auto instance = std::make_shared<PersistentDataPath>();
  return instance;
}

std::string PersistentDataPath::Path() const {
  if (Kept().empty()) Kept() = platform::DataDirectory::Path();
  return Kept();
}

void PersistentDataPath::ResetForTests() { Kept().clear(); }

}  // namespace Orvane
