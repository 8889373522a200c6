/*
 * Saves and loads a record through the default storage by wrapping its JSON in an adapter, since
 * the typed storage functions need to_json and from_json.
 */
#include "framework/storage/StorageableObject.h"

#include "framework/storage/ObjectStorage.h"

namespace Orvane {

// Carries the record's JSON through the storage's typed record functions.
struct StorageableObject::Adapter {
  nlohmann::ordered_json json;
  friend void to_json(nlohmann::ordered_json& out, const Adapter& a) { out = a.json; }
  friend void from_json(const nlohmann::ordered_json& in, Adapter& a) { a.json = in; }
};

void StorageableObject::Save() const {
  ObjectStorage::Default().Save(StorageTypeName::Of<StorageableObject>(), Adapter{ToJson()});
}

void StorageableObject::Load() {
  Adapter adapter;
  const std::string key = StorageTypeName::Of<StorageableObject>();
  if (!ObjectStorage::Default().Overwrite(key, adapter)) return;
  try {
    FromJson(adapter.json);
  } catch (const nlohmann::json::exception&) {
    // The adapter accepts whatever object the file holds, so a wrong shape first shows in FromJson
    // and is handled here.
    ObjectStorage::Default().KeepAside(key, "has the wrong shape");
  }
}

}  // namespace Orvane
