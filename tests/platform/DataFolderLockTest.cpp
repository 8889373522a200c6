#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DataFolderLock.h"
#include "support/TempDir.h"

namespace {
using platform::DataFolderLock;

// flock belongs to the open file, so two locks in one process contend like
// two games do.
TEST(DataFolderLock, OneOwnerAtATimeAndTheFolderIsFreeAgainAfterRelease) {
  TempDir dir;
  DataFolderLock first, second;
  ASSERT_EQ(first.Acquire(dir.path()), DataFolderLock::Result::Taken);
  // A refused lock owns nothing, and the same object can try again once the owner has released.
  EXPECT_EQ(second.Acquire(dir.path()), DataFolderLock::Result::Held);
  EXPECT_FALSE(second.IsHeld());
  first.Release();
  EXPECT_EQ(second.Acquire(dir.path()), DataFolderLock::Result::Taken);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileSaysWhy) {
  TempDir dir;
  const std::string file = dir / "plain-file";
  std::filesystem::create_directories(dir / "x");
  { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
  // The cases are a file in place of the folder, a path below a file, and a path whose parent is
  // missing.
  for (const std::string& folder : {file, file + "/below", dir / "missing/deeper"}) {
    DataFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder), DataFolderLock::Result::NoFolder) << folder;
    EXPECT_NE(lock.Problem().find(DataFolderLock::FileName), std::string::npos);
  }
}

}  // namespace

namespace {
// Whatever sits at the lock file's name, the folder itself is locked: a
// second owner is turned away instead of both writing.
TEST(DataFolderLock, ALockFileThatCannotBeOpenedStillKeepsOneOwner) {
  TempDir dir;
  std::filesystem::create_symlink("/no/such/dir/lock", dir / DataFolderLock::FileName);
  DataFolderLock first, second;
  ASSERT_EQ(first.Acquire(dir.path()), DataFolderLock::Result::Taken);
  EXPECT_NE(first.LockFileProblem().find(DataFolderLock::FileName), std::string::npos);
  EXPECT_EQ(second.Acquire(dir.path()), DataFolderLock::Result::Held);
  first.Release();
  EXPECT_EQ(second.Acquire(dir.path()), DataFolderLock::Result::Taken);
}
}  // namespace
