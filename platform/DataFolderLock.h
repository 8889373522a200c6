#pragma once

#include <string>

namespace platform {

/// One owner per data folder: an advisory lock (flock) on a lock file inside
/// it, held for as long as this object lives. Two games writing one folder
/// would each overwrite the other's progress; the second one must stop
/// before it touches anything.
class DataFolderLock {
 public:
  /// The lock file's name inside the data folder.
  static constexpr const char* FileName = "chompcity.lock";
  /// How taking the lock went.
  enum class Result {
    Taken,     ///< this process owns the folder
    Held,      ///< another process owns it
    NoFolder,  ///< the folder cannot be opened (it is missing or not a folder)
  };

  DataFolderLock() = default;
  /// Releases the lock.
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Tries once, without waiting, to own the folder.
  Result Acquire(const std::string& folder);
  /// Gives the folder up (also done by the destructor).
  void Release();
  /// True while this object owns a folder.
  bool IsHeld() const { return folderFd_ >= 0; }
  /// Why the folder could not be locked, for NoFolder ("" otherwise).
  const std::string& Problem() const { return problem_; }
  /// While held: why the lock file beside the folder's own lock could not be
  /// used ("" when it is); the folder is owned all the same.
  const std::string& LockFileProblem() const { return lockFileProblem_; }

 private:
  int fd_ = -1;        // the lock file
  int folderFd_ = -1;  // the folder itself
  std::string problem_;
  std::string lockFileProblem_;
};

}  // namespace platform
