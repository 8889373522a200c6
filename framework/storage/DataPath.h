#pragma once

#include <string>

namespace Orvane {

/// The base folder under which storages make their folders.
class DataPath {
 public:
  virtual ~DataPath() = default;
  /// The folder.
  virtual std::string Path() const = 0;
};

}  // namespace Orvane
