#pragma once

#include <nlohmann/json.hpp>

namespace Orvane {

/// Base of records that save themselves in the default object storage. Every
/// such record shares one file, named after this base type, so only one kind
/// of storable record should be in use at a time.
class StorageableObject {
 public:
  virtual ~StorageableObject() = default;
  /// Writes the record through the default storage.
  void Save() const;
  /// Fills the record from the default storage, when the file is readable.
  void Load();

 protected:
  /// The record's members, in declaration order.
  virtual nlohmann::ordered_json ToJson() const = 0;
  /// Fills the record's members that the JSON has; throws nlohmann errors on a wrong shape.
  virtual void FromJson(const nlohmann::ordered_json& json) = 0;

 private:
  struct Adapter;
};

}  // namespace Orvane
