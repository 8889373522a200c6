/*
 * Formats log lines and sends them to stderr, an optional file and registered listeners. The level
 * shortcuts all end in Write, which filters, stamps and delivers a line under one mutex. The
 * settings that steer it sit in a single shared state, and the functions that read or change them
 * take the same mutex, so lines from different threads do not mix.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool toStderr = true;
  std::ofstream file;
  std::map<int, Log::Listener> listeners;
  // Only counts up, so a removed listener's id is not handed out again.
  int nextListener = 1;
};

LogState& State() {
  // Built on first call, so logging already works during static start-up.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    default: return "error";
  }
}

std::string Timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The result takes 19 characters plus the terminator, for example 2024-01-02T03:04:05, in local
  // time.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
  return buffer;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Relies on the enum's order: at Warning (1), Info (0) is dropped while Warning and Error pass.
  if (level < s.level) return;
  std::string line = Timestamp() + " [" + LevelName(level) + "] " + std::string(message) + "\n";
  if (s.toStderr) std::cerr << line << std::flush;
  if (s.file.is_open()) s.file << line << std::flush;
  // Runs with the mutex held, in order of id; a listener must not call back into Log, since the
  // mutex is not recursive.
  for (auto& [id, listener] : s.listeners) listener(level, message);
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

LogLevel Log::GetLevel() {
  std::lock_guard lock(State().mutex);
  return State().level;
}

// Matching is case-sensitive, and out keeps its value when false is returned.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  if (text == "info") out = LogLevel::Info;
  else if (text == "warning") out = LogLevel::Warning;
  else if (text == "error") out = LogLevel::Error;
  else return false;
  return true;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file closes before the new path is checked, so a failed call leaves file output off.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  std::error_code ec;
  // Errors here are not fatal: a bare file name has no parent folder, and a real problem shows
  // when the open fails.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Opening a FIFO for writing waits for a reader for good; only a regular file (or none yet) is a log.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return false;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void Log::SetStderr(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  int id = State().nextListener++;
  State().listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

}  // namespace engine
