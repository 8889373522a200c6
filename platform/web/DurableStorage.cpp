#include "platform/DurableStorage.h"

#include <emscripten.h>

namespace platform {

// The page copies the folder to IndexedDB (FS.syncfs); copies asked for while
// one runs are folded into one more after it, so a burst of saves costs two.
void DurableStorage::Changed() {
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.chompSyncData) Module.chompSyncData();
  });
}

// The page's folder is copied to IndexedDB file by file and has no shared
// memory for a log's index: the database keeps a rollback journal, and the
// file itself holds every commit when it is copied.
bool DurableStorage::KeepsLog() { return false; }

}  // namespace platform
