#pragma once

#include <string>

namespace Orvane {

class KeyValueStore;

/// Hands out one key-value store per name.
class IKeyValueStoreRepository {
 public:
  virtual ~IKeyValueStoreRepository() = default;
  /// The store of that name, loaded on the first request.
  virtual KeyValueStore& Get(const std::string& key) = 0;
};

}  // namespace Orvane
