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
    NoFolder,  ///< the lock file cannot be made (the folder is missing or unwritable)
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
  bool IsHeld() const { return fd_ >= 0; }
  /// Why the lock file could not be made, for NoFolder ("" otherwise).
  const std::string& Problem() const { return problem_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace platform
