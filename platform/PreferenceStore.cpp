/*
 * Holds the pointer to the installed preference store; Current has Preferences open the default
 * one when that pointer is null.
 */
#include "platform/PreferenceStore.h"

#include "platform/Preferences.h"

namespace platform {
namespace {
PreferenceStore* gCurrent = nullptr;
}

PreferenceStore& PreferenceStore::Current() {
  if (!gCurrent) Preferences::OpenDefault();
  return *gCurrent;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { gCurrent = store; }

bool PreferenceStore::HasCurrent() { return gCurrent != nullptr; }

}  // namespace platform
