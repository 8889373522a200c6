#pragma once

namespace Orvane {

/// How much the storages tell the log.
enum class LogLevel { Vorbose = 0, Info = 1 };

}  // namespace Orvane
