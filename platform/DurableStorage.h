#pragma once

namespace platform {

/// Where the data folder's writes become safe from a crash or a closed
/// window. On the desktop a file is on the disk once written and synced; in
/// the browser the folder lives in memory and is copied to the page's
/// IndexedDB, so every finished write asks for that copy.
class DurableStorage {
 public:
  /// A write, rename or removal under the data folder has finished.
  static void Changed();
  /// True when the preference database may keep its commits in a write-ahead
  /// log beside it (a -wal and its -shm index in shared memory).
  static bool KeepsLog();
};

}  // namespace platform
