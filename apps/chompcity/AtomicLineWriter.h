#pragma once

#include <cstdio>
#include <string>

/// A file written a line at a time and put in place whole: the lines go to
/// <path>.tmp, and Commit() syncs it and renames it over the path, so a
/// reader sees the old file or the finished new one, never a torn one.
/// Made for outputs too big to build in memory (a sweep's rows).
class AtomicLineWriter {
 public:
  explicit AtomicLineWriter(std::string path);
  ~AtomicLineWriter();  // an uncommitted file is removed
  AtomicLineWriter(const AtomicLineWriter&) = delete;
  AtomicLineWriter& operator=(const AtomicLineWriter&) = delete;

  /// False when the temporary file could not be made.
  bool IsOpen() const { return file_ != nullptr; }
  /// Appends text as it is (lines carry their own '\n').
  void Append(const std::string& text);
  /// Flushes, syncs and renames into place; false when any write failed.
  bool Commit();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};
