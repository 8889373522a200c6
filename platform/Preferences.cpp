/*
 * Owns the default SQLite store, installing it as the current one on opening and uninstalling it
 * before it is destroyed.
 */
#include "platform/Preferences.h"

#include <memory>

#include "platform/DataDirectory.h"
#include "platform/FileSystem.h"
#include "platform/SqlitePreferenceStore.h"

namespace platform {
namespace {
std::unique_ptr<SqlitePreferenceStore>& Opened() {
  static std::unique_ptr<SqlitePreferenceStore> store;
  return store;
}
}  // namespace

std::string Preferences::DefaultPath() { return FileSystem::Join(DataDirectory::Path(), FileName); }

void Preferences::OpenDefault() {
  auto& store = Opened();
  if (store) return;
  store = std::make_unique<SqlitePreferenceStore>(DefaultPath());
  PreferenceStore::SetCurrent(store.get());
}

void Preferences::Close() {
  auto& store = Opened();
  if (!store) return;
  // HasCurrent goes first because Current would call OpenDefault when nothing is installed. A
  // store installed by someone else stays current.
  if (PreferenceStore::HasCurrent() && &PreferenceStore::Current() == store.get()) PreferenceStore::SetCurrent(nullptr);
  store.reset();
}

bool Preferences::IsOpen() { return Opened() != nullptr; }

}  // namespace platform
