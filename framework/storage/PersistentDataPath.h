#pragma once

#include <memory>
#include <string>

#include "framework/storage/DataPath.h"

namespace Orvane {

/// The platform's data directory, asked for once and then kept.
class PersistentDataPath final : public DataPath {
 public:
  /// The shared instance.
  static std::shared_ptr<PersistentDataPath> Instance();
  /// The data directory, read from the platform on the first call.
  std::string Path() const override;
  /// Forgets the kept folder, for tests that change the data directory.
  static void ResetForTests();
};

}  // namespace Orvane
