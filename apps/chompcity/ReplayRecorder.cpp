#include "apps/chompcity/ReplayRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <time.h>
#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/FileSystem.h"

namespace {

// What a crash needs, set up before it can happen: a signal handler may not
// allocate or format.
const ReplayWriter* gCrashWriter = nullptr;
char gCrashPath[4096] = {};
// 0: no crash yet, 1: a thread is writing the crash replay, 2: written.
std::atomic<int> gCrashState{0};
// The frame the run is in, kept here because a crash signal may land on any
// thread, where the engine cannot be asked.
std::atomic<int64_t> gCrashFrame{0};
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPrevious[sizeof kSignals / sizeof kSignals[0]];
std::terminate_handler gPreviousTerminate = nullptr;

void WriteCrashReplay() {
  if (!gCrashWriter) return;
  int idle = 0;
  if (!gCrashState.compare_exchange_strong(idle, 1)) {
    // Another thread took the crash first (a signal sent to the whole group
    // lands on several): let it finish the file before the program ends.
    for (int i = 0; i < 3000 && gCrashState.load() != 2; ++i) {
      timespec pause{0, 1000000};
      ::nanosleep(&pause, nullptr);
    }
    return;
  }
  const int fd = ::open(gCrashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    gCrashWriter->WriteTo(fd, gCrashFrame.load(std::memory_order_relaxed));
    ::close(fd);
  }
  gCrashState.store(2);
}

void OnCrashSignal(int signal) {
  WriteCrashReplay();
  // Hand the signal on: the default action, or whoever watched it before us.
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] == signal) ::sigaction(signal, &gPrevious[i], nullptr);
  }
  ::raise(signal);
}

void OnTerminate() {
  WriteCrashReplay();
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

std::string StartStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
  return std::string(buf) + "-" + std::to_string(::getpid());
}

}  // namespace

ReplayRecorder::ReplayRecorder() {
  tape_.onAdd = [this](const engine::InputTape::Entry& e) { writer_.Add(e); };
  tape_.onFrameTime = [this](double seconds) { writer_.AddFrameTime(seconds); };
}

ReplayRecorder::~ReplayRecorder() {
  if (gCrashWriter != &writer_) return;
  gCrashWriter = nullptr;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
  std::set_terminate(gPreviousTerminate);
}

void ReplayRecorder::Start(const ReplayHeader& header) {
  name_ = StartStamp() + ".replay";
  writer_.Begin(header);
}

bool ReplayRecorder::Save(const std::string& path, int64_t endFrame) const {
  return platform::FileSystem::Current().WriteAtomic(path, writer_.Finish(endFrame));
}

bool ReplayRecorder::Keep(const std::string& dataFolder, int64_t endFrame) {
  platform::FileSystem& fs = platform::FileSystem::Current();
  const std::string folder = platform::FileSystem::Join(dataFolder, kFolder);
  if (!fs.CreateDirectories(folder) || !Save(platform::FileSystem::Join(folder, name_), endFrame)) {
    engine::Log::Warning("This run's replay could not be kept in " + folder + ".");
    return false;
  }
  std::vector<std::string> names = fs.ListFiles(folder);
  std::erase_if(names, [](const std::string& n) { return n.size() < 7 || n.substr(n.size() - 7) != ".replay"; });
  // Names start with the UTC start time, so their order is their age.
  std::sort(names.begin(), names.end());
  for (size_t i = 0; i + kKept < names.size(); ++i) fs.Remove(platform::FileSystem::Join(folder, names[i]));
  return true;
}

void ReplayRecorder::NoteFrame(int64_t frame) { gCrashFrame.store(frame, std::memory_order_relaxed); }

std::string ReplayRecorder::ListJson(const std::string& dataFolder) {
  const platform::FileSystem& fs = platform::FileSystem::Current();
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const char* sub : {kFolder, "logs"}) {
    const std::string folder = platform::FileSystem::Join(dataFolder, sub);
    for (const std::string& name : fs.ListFiles(folder)) {
      if (name.size() < 7 || name.substr(name.size() - 7) != ".replay") continue;
      list[std::string(sub) + "/" + name] = fs.FileSize(platform::FileSystem::Join(folder, name)).value_or(0);
    }
  }
  return list.dump();
}

void ReplayRecorder::WriteOnCrash(const std::string& folder) {
  const std::string path = platform::FileSystem::Join(folder, "crash-" + name_);
  if (path.size() >= sizeof gCrashPath || !platform::FileSystem::Current().CreateDirectories(folder)) return;
  std::memcpy(gCrashPath, path.c_str(), path.size() + 1);
  gCrashWriter = &writer_;
  struct sigaction action {};
  action.sa_handler = OnCrashSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
  gPreviousTerminate = std::set_terminate(OnTerminate);
}
