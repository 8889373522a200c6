/*
 * Holds one process-wide failure flag and the reason that first set it.
 */
#include "platform/StorageHealth.h"

namespace platform {
namespace {
// A function-local static is ready at its first use, even during the start-up of other statics.
std::string& FirstReason() {
  static std::string reason;
  return reason;
}
bool& Failed() {
  static bool failed = false;
  return failed;
}
}  // namespace

void StorageHealth::ReportWriteFailure(const std::string& reason) {
  // Later failures often follow from the first, so they do not replace its reason.
  if (!Failed()) FirstReason() = reason;
  Failed() = true;
}

bool StorageHealth::HasFailed() { return Failed(); }

const std::string& StorageHealth::Reason() { return FirstReason(); }

void StorageHealth::ResetForTests() {
  Failed() = false;
  FirstReason().clear();
}

}  // namespace platform
