#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The three levels of the platform log.
enum class LogLevel : uint8_t { Info = 0, Warning = 1, Error = 2 };

/// Process-wide log: lines go to stderr and, once a file is set, to the log
/// file. Lines below the level setting are dropped. Thread-safe.
class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Lines below this level are dropped (default Info).
  static void SetLevel(LogLevel level);
  static LogLevel GetLevel();
  /// Parses "info", "warning" or "error".
  static bool ParseLevel(std::string_view text, LogLevel& out);
  /// Appends lines to this file as well (its folder is created); "" stops it.
  static bool SetFile(const std::string& path);
  /// Whether lines also go to stderr (default true; tests turn it off).
  static void SetStderr(bool enabled);
  /// Adds a listener that sees every line that passes the level; returns its id.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
