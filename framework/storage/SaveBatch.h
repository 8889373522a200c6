#pragma once

namespace Orvane {

/// While one is open, EncryptedPrefs::Save keeps what it is asked to commit
/// and the last batch to close commits it all in one transaction: the
/// start-up writes the login, the achievements and the consent one after
/// another, and each of them alone would cost a disk sync of its own. A
/// crash before the close loses only those start-up writes, which the next
/// start makes again. A failed commit is reported by the store as any other.
class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  /// True while a batch is open.
  static bool IsOpen();
  /// A save asked for inside the batch; committed when the batch closes.
  static void Defer();
};

}  // namespace Orvane
