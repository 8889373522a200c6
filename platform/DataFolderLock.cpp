/*
 * Takes a non-blocking exclusive flock on a lock file; the open descriptor in fd_ stands for
 * ownership. The kernel drops the lock when the process ends, so a leftover file does not block
 * the next run.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"

namespace platform {

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
  // A folder already owned is given up first, even if the new attempt then fails.
  Release();
  problem_.clear();
  const std::string path = FileSystem::Join(folder, FileName);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A lock file left by an earlier run may be all a read-only folder offers.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    problem_ = path + ": " + std::strerror(errno);
    return Result::NoFolder;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved now because close may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Result::Held;
    problem_ = path + ": " + std::strerror(error);
    return Result::NoFolder;
  }
  fd_ = fd;
  return Result::Taken;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
