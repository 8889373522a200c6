#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "support/TempDir.h"
#include "platform/DesktopFileSystem.h"

namespace {

TEST(DesktopFileSystemTest, AtomicWriteReplacesWholeContent) {
  TempDir dir;
  platform::DesktopFileSystem fs;
  const std::string path = dir / "a";
  ASSERT_TRUE(fs.WriteAtomic(path, "old content that is long"));
  ASSERT_TRUE(fs.WriteAtomic(path, "new"));
  EXPECT_EQ(fs.ReadAll(path, 1024).value(), "new");
  EXPECT_FALSE(fs.FileExists(path + platform::FileSystem::TempSuffix));
  EXPECT_EQ(fs.ListFiles(dir.path()), std::vector<std::string>{"a"});
}

// Killed between writing the temporary file and renaming it: the old file
// still reads whole, and the next write goes through over the leftover.
TEST(DesktopFileSystemTest, KillBetweenWriteAndRenameLeavesOldFile) {
  TempDir dir;
  platform::DesktopFileSystem fs;
  const std::string path = dir / "store";
  ASSERT_TRUE(fs.WriteAtomic(path, "old"));
  const pid_t child = fork();
  if (child == 0) {
    platform::DesktopFileSystem::WriteTemp(path + platform::FileSystem::TempSuffix, "new but never renamed");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(fs.ReadAll(path, 1024).value(), "old");
  ASSERT_TRUE(fs.WriteAtomic(path, "newer"));
  EXPECT_EQ(fs.ReadAll(path, 1024).value(), "newer");
}

// The real write, failing half way (the disk "fills" after 64 bytes): the
// call reports the failure and the old content still reads whole.
TEST(DesktopFileSystemTest, AWriteThatFailsHalfWayKeepsTheOldContentWhole) {
  TempDir dir;
  platform::DesktopFileSystem fs;
  const std::string path = dir / "store";
  ASSERT_TRUE(fs.WriteAtomic(path, "old content, whole"));
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = fs.WriteAtomic(path, std::string(4096, 'n'));
    _exit(written ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as done";
  EXPECT_EQ(fs.ReadAll(path, 1024).value(), "old content, whole");
  EXPECT_EQ(fs.ListFiles(dir.path()), std::vector<std::string>{"store"}) << "no leftover";
}

TEST(DesktopFileSystemTest, MissingThingsReadAsAbsent) {
  TempDir dir;
  platform::DesktopFileSystem fs;
  EXPECT_FALSE(fs.ReadAll(dir / "none", 1024).has_value());
  EXPECT_FALSE(fs.Remove(dir / "none"));
  EXPECT_FALSE(fs.RemoveTree(dir / "none"));
  EXPECT_TRUE(fs.ListFiles(dir / "none").empty());
}

}  // namespace
