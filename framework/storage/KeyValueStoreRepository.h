#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/storage/IKeyValueStoreRepository.h"
#include "framework/storage/KeyValueStore.h"

namespace Orvane {

class ObjectStorage;

/// Loads each named store from its storage at most once per process and
/// keeps it; later requests get the same object.
class KeyValueStoreRepository final : public IKeyValueStoreRepository {
 public:
  /// A repository over the storage (which must outlive it).
  explicit KeyValueStoreRepository(ObjectStorage& objectStorage);
  /// The store of that name, loaded on the first request.
  KeyValueStore& Get(const std::string& key) override;

 private:
  ObjectStorage& objectStorage;
  std::map<std::string, std::unique_ptr<KeyValueStore>> keyValueStores;
};

}  // namespace Orvane
