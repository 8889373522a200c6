#pragma once

#include "platform/FileSystem.h"

namespace platform {

/// Files on the local disk through POSIX calls, with fsync before rename so a
/// power cut or a kill cannot leave half a file behind.
class PosixFileSystem final : public FileSystem {
 public:
  FileRead Read(const std::string& path, uint64_t maxBytes) const override;
  bool WriteAtomic(const std::string& path, const std::string& content) override;
  bool FileExists(const std::string& path) const override;
  bool DirectoryExists(const std::string& path) const override;
  bool CreateDirectories(const std::string& path) override;
  bool Remove(const std::string& path) override;
  bool RemoveTree(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  std::optional<uint64_t> FileSize(const std::string& path) const override;
  std::vector<std::string> ListFiles(const std::string& dir) const override;
  std::string WriteProblem(const std::string& path, bool makesFolders = false) const override;

  /// Writes and syncs the temporary file of an atomic write without renaming
  /// it; WriteAtomic is this followed by the rename. Tests call it alone to
  /// stand in for a process killed between the two steps.
  static bool WriteTemp(const std::string& tempPath, const std::string& content);
};

}  // namespace platform
