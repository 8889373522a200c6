#pragma once

#include <string>

namespace platform {

/// Whether this run has been able to keep what it saved. Every store that
/// fails to write reports here; the game carries on without saving, tells the
/// player once, and a headless run ends with a failure status.
class StorageHealth {
 public:
  /// Records a failed write with its reason; the first reason is kept.
  static void ReportWriteFailure(const std::string& reason);
  /// True once any write of this run has failed.
  static bool HasFailed();
  /// The first failure's reason ("" while none).
  static const std::string& Reason();
  /// Forgets the failures, for tests.
  static void ResetForTests();
};

}  // namespace platform
