#pragma once

namespace Orvane {

/// The framework's input and output helpers.
class IOUtility {
 public:
  class EncryptedPrefs;
};

}  // namespace Orvane
