#pragma once

#include <cstdint>

namespace platform {

/// The most bytes read from each kind of file that comes from outside the
/// program (the data folder, a replay, a cache). Every read names its cap and
/// is refused before a byte is read when the file is larger: a damaged or
/// hostile file (a link to /dev/zero, a sparse gigabyte) must never take the
/// game's memory. Each cap is far above what the game itself ever writes.
struct FileCaps {
  /// A file of the object storage (a key-value store, a record); the largest
  /// the game writes is a few kilobytes.
  static constexpr uint64_t StoredObject = 16u << 20;
  /// The remote configuration's cached documents: one fetched document of at
  /// most 1 MB, re-encoded.
  static constexpr uint64_t RemoteConfigCache = 8u << 20;
  /// The local notification schedule.
  static constexpr uint64_t NotificationSchedule = 4u << 20;
  /// A replay: about 10 KB a match, plus the stored data it starts from.
  static constexpr uint64_t Replay = 64u << 20;
  /// One file of the data folder taken into a recording's starting state.
  static constexpr uint64_t SnapshotFile = 16u << 20;
  /// A balance run's manifest (the sweep, the shard and its counts).
  static constexpr uint64_t BalanceManifest = 1u << 20;
  /// A cluster job's log, printed back to whoever waits for the sweep.
  static constexpr uint64_t JobLog = 16u << 20;
  /// Small service files (an advertising id, a stand-in's state).
  static constexpr uint64_t SmallServiceFile = 64u << 10;
};

}  // namespace platform
