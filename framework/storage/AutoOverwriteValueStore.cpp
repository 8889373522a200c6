/*
 * Builds the front over the default store on first use and gives each new front its five per-type
 * checkers, which Set falls back on for a key without a checker of its own.
 */
#include "framework/storage/AutoOverwriteValueStore.h"

#include "framework/storage/OverwriteCheckers.h"

namespace Orvane {

namespace {
std::unique_ptr<AutoOverwriteValueStore>& DefaultSlot() {
  static std::unique_ptr<AutoOverwriteValueStore> store;
  return store;
}
}  // namespace

AutoOverwriteValueStore& AutoOverwriteValueStore::Default() {
  auto& slot = DefaultSlot();
  // The front holds a reference to this store; checkers registered on it are gone after
  // ResetDefaultForTests.
  if (!slot) slot = std::make_unique<AutoOverwriteValueStore>(KeyValueStore::Get(KeyValueStore::DefaultKey));
  return *slot;
}

void AutoOverwriteValueStore::ResetDefaultForTests() { DefaultSlot().reset(); }

AutoOverwriteValueStore::AutoOverwriteValueStore(KeyValueStore& kvs) : keyValueStore(kvs) {
  SetDefaultChecker(OverwriteCheckers::IntGreater());
  SetDefaultChecker(OverwriteCheckers::LongGreater());
  SetDefaultChecker(OverwriteCheckers::FloatGreater());
  SetDefaultChecker(OverwriteCheckers::DoubleGreater());
  SetDefaultChecker(OverwriteCheckers::StringNotSame());
}

}  // namespace Orvane
