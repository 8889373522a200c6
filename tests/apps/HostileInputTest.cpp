#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

// Whatever sits in the data folder, a replay or a remote document, the game
// neither crashes nor hangs nor takes the machine's memory: damage is kept
// aside with a line, a refusal is one line and exit status 1. Every run here
// is under `timeout`, so a hang fails the row (status 124) instead of the suite.
namespace {
namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

void Fifo(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

void LinkToZero(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  fs::create_symlink("/dev/zero", path);
}

bool HasAside(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().rfind(name + ".corrupt-", 0) == 0) return true;
  }
  return false;
}

// Memory is capped too, so a read of /dev/zero or a huge tape fails the row
// at once (not under AddressSanitizer, whose shadow memory needs the room).
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kMemoryCap = "";
#else
constexpr const char* kMemoryCap = "ulimit -v 4000000; ";
#endif

ProgramOutcome RunGame(const std::string& args) {
  return RunCommand(std::string(kMemoryCap) + "timeout 60 " + std::string(CHOMPCITY_BINARY) + " " + args + " 2>&1");
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& data)> plant;
  std::string asideFolder;  // inside the data folder; "" for the folder itself
  std::string asideName;    // what was kept aside
  std::string line;         // the one line that says so
  std::string run = "--frames 30";
};

TEST(HostileInput, DamagedStoredFilesAreKeptAsideAndTheGamePlaysOn) {
  const std::string objects = "ObjectStorage";
  const std::vector<DamageCase> cases = {
      {"a cached fetch whose fetchedAt is text",
       [](const std::string& d) {
         Write(d + "/remoteconfig/fetched.json", R"({"fetchedAt":"soon","activated":false,"values":{}})");
       },
       "remoteconfig", "fetched.json", "Remote configuration cache fetched.json has a member of the wrong type"},
      {"a cached fetch whose activated is not a boolean",
       [](const std::string& d) {
         Write(d + "/remoteconfig/fetched.json", R"({"fetchedAt":1,"activated":"yes","values":{}})");
       },
       "remoteconfig", "fetched.json", "has a member of the wrong type"},
      {"an activated cache that is no object", [](const std::string& d) { Write(d + "/remoteconfig/activated.json", "[1]"); },
       "remoteconfig", "activated.json", "is not a JSON object"},
      {"a remote-config cache linked to /dev/zero", [](const std::string& d) { LinkToZero(d + "/remoteconfig/fetched.json"); },
       "remoteconfig", "fetched.json", "is not a regular file"},
      {"a stored object linked to /dev/zero", [&](const std::string& d) { LinkToZero(d + "/" + objects + "/Normal.MetaData"); },
       objects, "Normal.MetaData", "Normal.MetaData is not a regular file"},
      {"a FIFO as a stored object", [&](const std::string& d) { Fifo(d + "/" + objects + "/Normal.MetaData"); }, objects,
       "Normal.MetaData", "is not a regular file"},
      {"a FIFO as a stage file", [&](const std::string& d) { Fifo(d + "/" + objects + "/Normal.Normal.Til0"); }, objects,
       "Normal.Normal.Til0", "is not a regular file", "--matches 1"},
      {"a FIFO as the preference database", [](const std::string& d) { Fifo(d + "/prefs.sqlite"); }, "", "prefs.sqlite",
       "prefs.sqlite is not a regular file"},
  };
  // A FIFO as the log file is not kept aside (a log is no data), but the game neither waits on it nor stops.
  {
    TempDir dir;
    Fifo(dir / "data/logs/chompcity.log");
    ProgramOutcome run = RunGame("--headless --frames 30 --data-dir " + (dir / "data"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("logging to stderr only"), std::string::npos) << run.output;
  }
  for (const DamageCase& c : cases) {
    TempDir dir;
    const std::string data = dir / "data";
    c.plant(data);
    ProgramOutcome run = RunGame("--headless " + c.run + " --data-dir " + data);
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << c.name << "\n" << run.output;
    EXPECT_TRUE(HasAside(c.asideFolder.empty() ? data : data + "/" + c.asideFolder, c.asideName)) << c.name;
  }
}

TEST(HostileInput, ARemoteDocumentNestedTooDeepIsRefusedNotACrash) {
  TempDir dir;
  Write(dir / "deep.json", R"({"title_hint":)" + Nested(100000) + "}");
  ProgramOutcome run = RunGame("--headless --frames 60 --remote-config file://" + (dir / "deep.json") +
                           " --data-dir " + (dir / "data"));
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(HostileInput, DataShowNeitherHangsNorCrashes) {
  struct Case {
    const char* name;
    std::function<void(const std::string& data)> plant;
    int status;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"a FIFO as the preference database", [](const std::string& d) { Fifo(d + "/prefs.sqlite"); }, 1,
       "is not a regular file"},
      {"a FIFO as a stored object", [](const std::string& d) { Fifo(d + "/ObjectStorage/Normal.MetaData"); }, 0,
       "\"files\": {}"},
      {"a stored object linked to /dev/zero", [](const std::string& d) { LinkToZero(d + "/ObjectStorage/Normal.MetaData"); },
       0, "\"files\": {}"},
      {"an activated remote value nested too deep",
       [](const std::string& d) { Write(d + "/remoteconfig/activated.json", R"({"values":{"x":)" + Nested(100000) + "}}"); },
       0, "\"remoteConfig\": {}"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string data = dir / "data";
    fs::create_directories(data);
    c.plant(data);
    ProgramOutcome show = RunGame("data show --data-dir " + data);
    EXPECT_EQ(show.status, c.status) << c.name << "\n" << show.output;
    EXPECT_NE(show.output.find(c.shown), std::string::npos) << c.name << "\n" << show.output;
  }
}

// A second game on the folder must stop even when the lock file itself
// cannot be opened (here a link to nowhere sits at its name): the folder is locked.
TEST(HostileInput, AnUnusableLockFileStillKeepsASecondGameOut) {
  TempDir dir;
  const std::string data = dir / "data";
  fs::create_directories(data);
  fs::create_symlink("/no/such/dir/lock", data + "/chompcity.lock");
  const std::string first = "timeout 60 " + std::string(CHOMPCITY_BINARY) + " --headless --matches 2 --data-dir " + data;
  ProgramOutcome both = RunCommand("(" + first + " >/dev/null 2>&1 &) ; sleep 1; " + std::string(CHOMPCITY_BINARY) +
                                   " --headless --frames 3 --data-dir " + data + " 2>&1");
  EXPECT_EQ(both.status, 1) << both.output;
  EXPECT_NE(both.output.find("another chompcity is already using the data folder"), std::string::npos) << both.output;
}

// Output files are checked before the run writes anything: no data folder,
// lock, log or database appears for a run that cannot write its output.
TEST(HostileInput, AnUnwritableOutputFailsBeforeAnythingIsWritten) {
  for (const std::string& option : {std::string("--headless --frames 3 --audio-out"),
                                    std::string("--headless --frames 3 --record"), std::string("--screenshot")}) {
    TempDir dir;
    // Below a file no folder can be made, so not even a screenshot can be written there.
    Write(dir / "file", "x");
    const std::string data = dir / "data", out = dir / "file/x.out";
    ProgramOutcome run = RunGame(option + " " + out + " --data-dir " + data);
    EXPECT_EQ(run.status, 1) << option << "\n" << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << option << "\n" << run.output;
    EXPECT_NE(run.output.find(out), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(data)) << option;
  }
}

TEST(HostileInput, ReplayFilesThatAreNoFilesOrTooLargeAreRefusedInOneLine) {
  TempDir dir;
  Fifo(dir / "fifo.replay");
  {
    std::ofstream sparse(dir / "sparse.replay", std::ios::binary);
    sparse << "chompcity-replay 1\n";
  }
  fs::resize_file(dir / "sparse.replay", 1ull << 30);
  const std::pair<std::string, std::string> cases[] = {{"/dev/zero", "is not a regular file"},
                                                       {dir / "fifo.replay", "is not a regular file"},
                                                       {dir / "sparse.replay", "is larger than"}};
  for (const auto& [file, reason] : cases) {
    ProgramOutcome run = RunGame("--headless --replay " + file + " --log-level error");
    EXPECT_EQ(run.status, 1) << file << "\n" << run.output;
    EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

}  // namespace
