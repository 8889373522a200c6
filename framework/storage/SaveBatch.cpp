/*
 * Counts nested batches in process-wide state, so that only the outermost close commits a deferred
 * save.
 */
#include "framework/storage/SaveBatch.h"

#include "platform/PreferenceStore.h"

namespace Orvane {
namespace {
int gDepth = 0;
bool gDeferred = false;
}  // namespace

SaveBatch::SaveBatch() { ++gDepth; }

SaveBatch::~SaveBatch() {
  if (--gDepth > 0 || !gDeferred) return;
  // Cleared so the next batch commits only if Defer is called again.
  gDeferred = false;
  if (platform::PreferenceStore::HasCurrent()) platform::PreferenceStore::Current().Save();
}

bool SaveBatch::IsOpen() { return gDepth > 0; }

void SaveBatch::Defer() { gDeferred = true; }

}  // namespace Orvane
