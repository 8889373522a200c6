/*
 * Gives out one random id per data folder. A request reads the stored file and keeps its text when
 * it has the shape of an id; otherwise a new id is made and written before it is handed out. The
 * callback runs before the request returns.
 */
#include "platform/StoredAdvertisingId.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "platform/DataDirectory.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"

namespace platform {
namespace {
bool LooksLikeId(const std::string& s) {
  // The shape is 8-4-4-4-12, hence the dashes at 8, 13, 18 and 23; a trailing newline makes 37
  // characters and is refused.
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

std::string NewId() {
  std::random_device device;
  unsigned char b[16];
  for (auto& x : b) x = static_cast<unsigned char>(device() & 0xFF);
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4, random
  // Sets the top two bits to 10, the UUID variant: 0xFF becomes 0xBF.
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}
}  // namespace

std::string StoredAdvertisingId::LoadOrCreate(const std::string& folder) {
  FileSystem& fs = FileSystem::Current();
  const std::string path = folder + "/advertising_id";
  if (auto stored = fs.ReadAll(path, FileCaps::SmallServiceFile); stored && LooksLikeId(*stored)) return *stored;
  const std::string id = NewId();
  // An id that could not be written is not given out, since the next run would make a different
  // one.
  if (!fs.CreateDirectories(folder) || !fs.WriteAtomic(path, id)) return "";
  return id;
}

void StoredAdvertisingId::RequestAdvertisingId(Callback callback) {
  if (!callback) return;
  const std::string id = LoadOrCreate(DataDirectory::Path());
  callback(id, true, id.empty() ? "the advertising id cannot be stored" : "");
}

}  // namespace platform
