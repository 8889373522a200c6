#pragma once

#include <stdexcept>
#include <string>

namespace Orvane {

/// Stored data that cannot be read back: not Base64, not a cipher text of our
/// key, not JSON, or a record of the wrong shape. The message names the
/// problem only, never the data.
class StorageFormatError : public std::runtime_error {
 public:
  /// A new error with a short reason.
  explicit StorageFormatError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace Orvane
