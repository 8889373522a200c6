/*
 * Passes a message to the log only while the shared level is Vorbose.
 */
#include "framework/storage/StorageLogLevel.h"

#include "engine/core/Log.h"

namespace Orvane {

void StorageLogLevel::Verbose(const std::string& message) {
  if (LogLevel == Orvane::LogLevel::Vorbose) engine::Log::Info(message);
}

}  // namespace Orvane
