#pragma once

#include <sqlite3.h>

#include <cstdint>

/// A SQLite file layer over the system's own that counts the disk syncs it is
/// asked for (file syncs, and deletions that sync their folder), so that a
/// bare commit can be given the same syncs as the store's save, and the bytes
/// written to write-ahead logs, which show how many pages a commit wrote. Installed as
/// the default for as long as it lives; one at a time.
class SyncCountingVfs {
 public:
  SyncCountingVfs();
  ~SyncCountingVfs();
  SyncCountingVfs(const SyncCountingVfs&) = delete;
  SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

  bool installed() const { return installed_; }
  /// Syncs asked for since the layer was installed.
  static int64_t Syncs();
  /// Bytes written to write-ahead logs since the layer was installed.
  static int64_t LogBytes();

 private:
  sqlite3_vfs vfs_{};
  bool installed_ = false;
};
