/*
 * Checks the POSIX file system against real files in a temporary folder, then the JSON reader's
 * nesting limit. Interrupted and failing writes run in a forked child, which leaves with `_exit`;
 * the parent waits for it and then inspects the same folder. The other file tests compare outcomes
 * and problem texts for ordinary, missing and special paths. Each test builds its own `TempDir`,
 * so none depends on files another one left.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "platform/OutsideJson.h"
#include "platform/PosixFileSystem.h"
#include "support/TempDir.h"

namespace {

TEST(PosixFileSystemTest, AtomicWriteReplacesWholeContent) {
  TempDir dir;
  platform::PosixFileSystem fs;
  const std::string path = dir / "a";
  ASSERT_TRUE(fs.WriteAtomic(path, "old content that is long"));
  ASSERT_TRUE(fs.WriteAtomic(path, "new"));
  EXPECT_EQ(fs.ReadAll(path, 1024).value(), "new");
  // The temporary file lies beside the target under a fixed suffix, so a leftover would show up
  // both here and in the folder listing below.
  EXPECT_FALSE(fs.FileExists(path + platform::FileSystem::TempSuffix));
  EXPECT_EQ(fs.ListFiles(dir.path()), std::vector<std::string>{"a"});
}

// Killed between writing the temporary file and renaming it: the old file
// still reads whole, and the next write goes through over the leftover.
TEST(PosixFileSystemTest, KillBetweenWriteAndRenameLeavesOldFile) {
  TempDir dir;
  platform::PosixFileSystem fs;
  const std::string path = dir / "store";
  ASSERT_TRUE(fs.WriteAtomic(path, "old"));
  const pid_t child = fork();
  if (child == 0) {
    platform::PosixFileSystem::WriteTemp(path + platform::FileSystem::TempSuffix, "new but never renamed");
    // `_exit` runs no destructors, so the child's copy of `dir` cannot touch the folder the parent
    // still reads.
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
TEST(PosixFileSystemTest, AWriteThatFailsHalfWayKeepsTheOldContentWhole) {
  TempDir dir;
  platform::PosixFileSystem fs;
  const std::string path = dir / "store";
  ASSERT_TRUE(fs.WriteAtomic(path, "old content, whole"));
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    // The limit is set in the child only, so the parent can go on writing files of any size. The
    // 4096 bytes written below cross the 64-byte limit part of the way through.
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = fs.WriteAtomic(path, std::string(4096, 'n'));
    // The exit code is turned round: 0 means `WriteAtomic` admitted the failure, 1 means it
    // claimed success.
    _exit(written ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit status, so this must hold before `WEXITSTATUS` means
  // anything.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as done";
  EXPECT_EQ(fs.ReadAll(path, 1024).value(), "old content, whole");
  EXPECT_EQ(fs.ListFiles(dir.path()), std::vector<std::string>{"store"}) << "no leftover";
}

TEST(PosixFileSystemTest, MissingThingsReadAsAbsent) {
  TempDir dir;
  platform::PosixFileSystem fs;
  EXPECT_FALSE(fs.ReadAll(dir / "none", 1024).has_value());
  EXPECT_FALSE(fs.Remove(dir / "none"));
  EXPECT_FALSE(fs.RemoveTree(dir / "none"));
  EXPECT_TRUE(fs.ListFiles(dir / "none").empty());
}

}  // namespace

namespace {

// The one reader of files from outside: regular files within their cap only,
// refused before a byte is read; a FIFO or a device is never waited on.
TEST(PosixFileSystemTest, ReadsOnlyRegularFilesWithinTheirCap) {
  TempDir dir;
  platform::PosixFileSystem fs;
  std::ofstream(dir / "small") << "12345";
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  {
    std::ofstream sparse(dir / "sparse");
  }
  // Gives the file a size of 4 GiB (4294967296 bytes) without writing that much data, which a cap
  // of 1 MiB must refuse.
  std::filesystem::resize_file(dir / "sparse", 1ull << 32);
  using Outcome = platform::FileRead::Outcome;
  // The cap is inclusive: the 5-byte file reads with a cap of 5 and is too large with 4. A path
  // that runs through a regular file, `small/below`, counts as missing.
  const std::tuple<std::string, uint64_t, Outcome> cases[] = {
      {dir / "small", 5, Outcome::Read},          {dir / "small", 4, Outcome::TooLarge},
      {dir / "fifo", 1 << 20, Outcome::NotAFile}, {"/dev/zero", 1 << 20, Outcome::NotAFile},
      {dir.path(), 1 << 20, Outcome::NotAFile},   {dir / "sparse", 1 << 20, Outcome::TooLarge},
      {dir / "none", 1 << 20, Outcome::Missing},  {dir / "small/below", 1 << 20, Outcome::Missing},
  };
  for (const auto& [path, cap, outcome] : cases) {
    const platform::FileRead read = fs.Read(path, cap);
    EXPECT_EQ(read.outcome, outcome) << path << " " << read.Problem();
    // Only the first case succeeds, so its five bytes are the only content expected; a refused
    // read hands back no partial data.
    EXPECT_EQ(read.bytes, outcome == Outcome::Read ? "12345" : "") << path;
  }
  EXPECT_EQ(fs.Read(dir / "fifo", 10).Problem(), "is not a regular file");
  EXPECT_EQ(fs.Read(dir / "small", 4).Problem(), "is larger than 4 bytes");
}

TEST(PosixFileSystemTest, AWriteProblemIsFoundWithoutWriting) {
  TempDir dir;
  platform::PosixFileSystem fs;
  EXPECT_EQ(fs.WriteProblem(dir / "new.wav"), "");
  EXPECT_EQ(fs.WriteProblem(dir.path()), "it is a folder");
  EXPECT_NE(fs.WriteProblem(dir / "missing/x.wav").find("does not exist"), std::string::npos);
  // With the last argument true, missing parent folders are no problem; the same kind of path
  // without it is refused above.
  EXPECT_EQ(fs.WriteProblem(dir / "missing/deeper/x.png", true), "") << "a writer that makes folders can";
  std::ofstream(dir / "file") << "x";
  // Even a writer that makes folders cannot make one where a regular file already has the name.
  EXPECT_NE(fs.WriteProblem(dir / "file/x.png", true).find("is a file"), std::string::npos);
  // Asking about `new.wav` earlier must not have created it as a probe.
  EXPECT_FALSE(std::filesystem::exists(dir / "new.wav"));
}

TEST(OutsideJsonTest, NestingDeeperThanTheLimitIsRefusedBeforeParsing) {
  // Builds `depth` opening characters followed by as many closing ones: `nested(2, '[', ']')`
  // gives `[[]]`, which is valid JSON, so only its depth can get it refused.
  const auto nested = [](int depth, char open, char close) {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
  };
  using platform::OutsideJson;
  EXPECT_TRUE(OutsideJson::DepthWithin(nested(OutsideJson::MaxDepth, '[', ']')));
  EXPECT_FALSE(OutsideJson::DepthWithin(nested(OutsideJson::MaxDepth + 1, '[', ']')));
  // Only the outer brace counts, giving depth 1 against a limit of 2. The escaped quote does not
  // end the string, so the brackets after it are still text.
  EXPECT_TRUE(OutsideJson::DepthWithin(R"({"a":"[[[[[[[[\"[[[["})", 2)) << "brackets in strings do not count";
  EXPECT_TRUE(OutsideJson::Parse(nested(100000, '[', ']')).is_discarded());
  EXPECT_TRUE(OutsideJson::Parse(R"({"a":)" + nested(100000, '{', '}') + "}").is_discarded());
  EXPECT_EQ(OutsideJson::Parse(R"({"a":[[1]]})")["a"][0][0], 1);
  // An array is valid JSON but not an object, so `ParseObject` turns it down where `Parse` would
  // accept it.
  EXPECT_FALSE(OutsideJson::ParseObject("[1]"));
}

}  // namespace
