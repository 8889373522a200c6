#pragma once

#include <string>

#include "framework/storage/LogLevel.h"

namespace Orvane {

/// The storages' log level. Only at Vorbose do they report misses and
/// value updates; errors are always logged.
class StorageLogLevel {
 public:
  /// The current level (Info at start).
  static inline Orvane::LogLevel LogLevel = Orvane::LogLevel::Info;
  /// Logs an informational line when the level is Vorbose.
  static void Verbose(const std::string& message);
};

}  // namespace Orvane
