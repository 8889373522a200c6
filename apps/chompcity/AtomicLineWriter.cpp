/*
 * Streams text into a temporary file beside the target, then flushes, syncs, closes and renames it
 * in that order, so the bytes reach the disk before the name does.
 */
#include "apps/chompcity/AtomicLineWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FileSystem.h"

// temp_ is built from path_, not from the moved-from argument, so path_ must stay declared first.
AtomicLineWriter::AtomicLineWriter(std::string path)
    : path_(std::move(path)), temp_(path_ + platform::FileSystem::TempSuffix) {
  file_ = std::fopen(temp_.c_str(), "wb");
}

AtomicLineWriter::~AtomicLineWriter() {
  if (!file_) return;
  std::fclose(file_);
  std::remove(temp_.c_str());
}

void AtomicLineWriter::Append(const std::string& text) {
  if (file_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

bool AtomicLineWriter::Commit() {
  if (!file_) return false;
  bool ok = !failed_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  // fclose stands first in the expression so the stream is closed even after an earlier failure.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok || std::rename(temp_.c_str(), path_.c_str()) != 0) {
    std::remove(temp_.c_str());
    return false;
  }
  // The rename itself lasts only once the folder is synced.
  const std::string parent = std::filesystem::path(path_).parent_path().string();
  const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
