#include "platform/DurableStorage.h"

namespace platform {

// Files are synced where they are written (see PosixFileSystem).
void DurableStorage::Changed() {}

bool DurableStorage::KeepsLog() { return true; }

}  // namespace platform
