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

}  // namespace platform
