/*
 * Owns one uniquely named directory for the object's lifetime; copying is disabled so that two
 * objects never delete the same tree.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

/// A fresh folder under the system's temporary folder, removed with its contents afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chomp-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real name.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};
