#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"

namespace platform {

DataFolderLock::~DataFolderLock() { Release(); }

namespace {
// One exclusive flock, without waiting; the descriptor on success, -1 and
// errno on failure (closing what it opened).
int LockOpen(int fd) {
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}
}  // namespace

// Two locks: the folder itself, which any folder that exists can hold (even
// a read-only one, and whatever sits at the lock file's name), so that two
// games never both write; and the lock file, which outside tools look at.
// A lock file that cannot be opened no longer leaves the folder unowned.
DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
  Release();
  problem_.clear();
  const std::string path = FileSystem::Join(folder, FileName);
  folderFd_ = LockOpen(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd_ < 0) {
    const int error = errno;
    problem_ = path + ": " + std::strerror(error);
    return error == EWOULDBLOCK ? Result::Held : Result::NoFolder;
  }
  // Non-blocking: whatever sits at the name (a FIFO, say) must not hold up the start.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
  // A lock file left by an earlier run may be all a read-only folder offers.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  fd = LockOpen(fd);
  if (fd < 0 && errno == EWOULDBLOCK) {
    Release();
    return Result::Held;
  }
  if (fd < 0) lockFileProblem_ = path + ": " + std::strerror(errno);
  fd_ = fd;
  return Result::Taken;
}

void DataFolderLock::Release() {
  for (int* fd : {&fd_, &folderFd_}) {
    if (*fd < 0) continue;
    ::flock(*fd, LOCK_UN);
    ::close(*fd);
    *fd = -1;
  }
  lockFileProblem_.clear();
}

}  // namespace platform
