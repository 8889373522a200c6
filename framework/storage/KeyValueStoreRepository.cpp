/*
 * Creates and loads a store when its name is first requested, then keeps returning that same
 * object.
 */
#include "framework/storage/KeyValueStoreRepository.h"

#include "framework/storage/ObjectStorage.h"

namespace Orvane {

KeyValueStoreRepository::KeyValueStoreRepository(ObjectStorage& objectStorage_) : objectStorage(objectStorage_) {}

KeyValueStore& KeyValueStoreRepository::Get(const std::string& key) {
  auto it = keyValueStores.find(key);
  if (it != keyValueStores.end()) return *it->second;
  auto store = std::make_unique<KeyValueStore>(key, &objectStorage);
  // Loading comes before the insert, so a load that throws leaves no store under the name.
  store->Load();
  return *keyValueStores.emplace(key, std::move(store)).first->second;
}

}  // namespace Orvane
