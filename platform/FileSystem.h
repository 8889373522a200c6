#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// How a bounded read of a file ended.
struct FileRead {
  enum class Outcome {
    Read,      ///< bytes holds the whole file
    Missing,   ///< nothing at the path
    NotAFile,  ///< a folder, a FIFO, a device or a socket: never read, it could block or never end
    TooLarge,  ///< larger than the cap
    Failed,    ///< the file could not be opened or read
  };
  Outcome outcome = Outcome::Missing;
  /// The content when read.
  std::string bytes;
  /// The cap the read was made with.
  uint64_t cap = 0;

  /// True when the whole file was read.
  bool Ok() const { return outcome == Outcome::Read; }
  /// A short reason for a read that failed, for a log line ("is not a regular file").
  std::string Problem() const;
};

/// Plain file input and output in the app's folders. Writes are atomic: a
/// reader sees the old or the new content of a file, never a torn one.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The whole content of a regular file of at most maxBytes (see FileCaps),
  /// checked before reading; the file is opened without blocking, so a FIFO
  /// or a device in its place is refused, never waited on.
  virtual FileRead Read(const std::string& path, uint64_t maxBytes) const = 0;
  /// Read, answering only the content; nothing when it does not exist or is refused.
  std::optional<std::string> ReadAll(const std::string& path, uint64_t maxBytes) const;
  /// Replaces a file's content atomically (temporary file, flush, sync, rename); false on failure.
  virtual bool WriteAtomic(const std::string& path, const std::string& content) = 0;
  /// True when a regular file exists at the path.
  virtual bool FileExists(const std::string& path) const = 0;
  /// True when a folder exists at the path.
  virtual bool DirectoryExists(const std::string& path) const = 0;
  /// Creates a folder and its parents; true when it exists afterwards.
  virtual bool CreateDirectories(const std::string& path) = 0;
  /// Deletes one file; true when it existed.
  virtual bool Remove(const std::string& path) = 0;
  /// Deletes a folder with everything in it; true when it existed.
  virtual bool RemoveTree(const std::string& path) = 0;
  /// Renames a file, replacing any file at the target; false on failure.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  /// The size in bytes of a regular file; nothing when there is none.
  virtual std::optional<uint64_t> FileSize(const std::string& path) const = 0;
  /// Why a file could not be written at the path now ("" when it could): the
  /// folder is missing (unless the writer makes missing folders, then the
  /// nearest one that exists must take them) or refuses writes, or the path
  /// names a folder or a file that refuses writes. Writes nothing; for
  /// checking an argument before a run writes anything.
  virtual std::string WriteProblem(const std::string& path, bool makesFolders = false) const = 0;
  /// Names of the regular files directly inside a folder, sorted.
  virtual std::vector<std::string> ListFiles(const std::string& dir) const = 0;

  /// The service in use: the desktop file system unless a test installed another.
  static FileSystem& Current();
  /// Installs a file system (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(FileSystem* fileSystem);
  /// Joins two path parts with the platform's separator.
  static std::string Join(const std::string& a, const std::string& b);
  /// The last part of a path (the file name).
  static std::string BaseName(const std::string& path);
  /// Suffix of the temporary file that an atomic write renames over the target.
  static constexpr const char* TempSuffix = ".tmp";
};

}  // namespace platform
