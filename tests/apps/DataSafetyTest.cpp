/*
 * Starts the real program through the shell on folders prepared to cause trouble, then checks its
 * exit status, its messages and the files left behind. The tests that expect no change take a
 * snapshot of the folder before and after and compare the two. A lock held by the test process
 * itself plays the part of a game already running.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/DataFolderLock.h"
#include "support/TempDir.h"

// The program as a player or a script runs it, against data folders that are
// shared, unwritable or damaged.
namespace {
namespace fs = std::filesystem;

// A status of -1 means there was no normal exit: the shell could not be started or was ended by a
// signal.
struct Outcome {
  int status;
  std::string output;
};

Outcome RunGame(const std::string& args) {
  // Error output is joined to the normal output, so the tests can search and count lines in one
  // string. Arguments go to the shell unquoted, so paths must not contain spaces.
  const std::string command = std::string(CHOMPCITY_BINARY) + " " + args + " 2>&1";
  Outcome out{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out.output += buffer.data();
  const int raw = pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Every file under a folder with its size and time: what "touching nothing" compares.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const std::string& dir) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
  std::error_code ec;
  // The error code keeps a missing folder from throwing; it gives an empty map instead.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Folders are recorded too, with size 0, so a newly made empty folder also shows as a
    // difference.
    const auto size = it->is_regular_file() ? it->file_size() : 0;
    files[it->path().string()] = {size, it->last_write_time()};
  }
  return files;
}

TEST(DataSafety, ASecondGameOnTheSameFolderStopsBeforeTouchingAnything) {
  TempDir data;
  platform::DataFolderLock running;
  // The lock must be held before the snapshot, so that any file it makes is already counted.
  ASSERT_EQ(running.Acquire(data.path()), platform::DataFolderLock::Result::Taken);
  const auto before = Snapshot(data.path());
  const Outcome second = RunGame("--headless --frames 3 --data-dir " + data.path());
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.output.find("already using the data folder"), std::string::npos) << second.output;
  // One newline means one line of explanation and nothing else logged.
  EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
  const Outcome reset = RunGame("data reset --yes --data-dir " + data.path());
  EXPECT_EQ(reset.status, 1);
  EXPECT_NE(reset.output.find("close it first"), std::string::npos) << reset.output;
  EXPECT_EQ(Snapshot(data.path()), before);
  // With the lock gone the same reset succeeds, which shows that the lock was what stopped it.
  running.Release();
  EXPECT_EQ(RunGame("data reset --yes --data-dir " + data.path()).status, 0);
}

// However the folder refuses writes, the game runs, says why, and fails the run.
TEST(DataSafety, AnUnwritableDataFolderIsAFailedRunNotACrash) {
  TempDir data;
  const std::string file = data / "a-file";
  std::ofstream(file) << "x";
  fs::create_directories(data / "ok");
  fs::create_directories(data / "ok/prefs.sqlite");  // a folder where the database should be
  // Three ways to fail: the data folder is itself a file, its parent is a file, or the folder is
  // fine but a directory sits where the database belongs.
  for (const std::string& dir : {file, file + "/under", data / "ok"}) {
    const Outcome run = RunGame("--headless --frames 30 --log-level error --data-dir " + dir);
    EXPECT_EQ(run.status, 1) << dir << "\n" << run.output;
    EXPECT_NE(run.output.find("could not save"), std::string::npos) << run.output;
    // An uncaught exception usually prints "terminate called", so the word would give away a
    // crash.
    EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
  }
}

TEST(DataSafety, CommandsThatOnlyReadCreateMoveAndWriteNothing) {
  TempDir data;
  const std::string missing = data / "never-made";
  // The unknown scene is refused with status 2 before the data folder is made.
  EXPECT_EQ(RunGame("--headless --frames 3 --scene Nowhere --data-dir " + missing).status, 2);
  EXPECT_EQ(RunGame("data show --data-dir " + missing).status, 0);
  EXPECT_FALSE(fs::exists(missing));

  // A normal run first builds the folder tree; the streams below can create files but not the
  // ObjectStorage folder.
  ASSERT_EQ(RunGame("--headless --frames 3 --data-dir " + data.path()).status, 0);
  EXPECT_EQ(RunGame("--headless --frames 3 --scene Nowhere --data-dir " + data.path()).status, 2);
  // 5000 letters replace the database, so it can no longer be read as one.
  std::ofstream(data / "prefs.sqlite", std::ios::trunc) << std::string(5000, 'z');
  std::ofstream(data / "ObjectStorage/Normal.MetaData.tmp") << "half";
  std::ofstream(data / "ObjectStorage/Normal.MetaData.corrupt-20260101T000000Z") << std::string(100000, '\x01');
  const auto before = Snapshot(data.path());
  const Outcome show = RunGame("data show --data-dir " + data.path());
  EXPECT_EQ(show.status, 1);
  EXPECT_NE(show.output.find("left as it is"), std::string::npos) << show.output;
  // Leftover files are listed by size: "half" is 4 bytes.
  EXPECT_NE(show.output.find("\"ObjectStorage/Normal.MetaData.tmp\": 4"), std::string::npos) << show.output;
  EXPECT_NE(show.output.find("\"ObjectStorage/Normal.MetaData.corrupt-20260101T000000Z\": 100000"), std::string::npos);
  // The damaged files hold over 100,000 bytes, so a short output proves that their contents were
  // not printed.
  EXPECT_LT(show.output.size(), 2000u);
  EXPECT_EQ(Snapshot(data.path()), before);
}

}  // namespace
