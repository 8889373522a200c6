/*
 * Runs a program without a shell, collects its output through a pipe, then waits for it and
 * reports its exit status and peak memory. The caller is blocked until the output ends and the
 * child has exited. Both public ways in share Spawn and differ only in whether the error output
 * joins the result or is discarded.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

extern char** environ;

namespace platform {

ChildProcess::Result ChildProcess::Run(const std::vector<std::string>& args) { return Spawn(args, false); }

ChildProcess::Result ChildProcess::RunWithErrors(const std::vector<std::string>& args) { return Spawn(args, true); }

ChildProcess::Result ChildProcess::Spawn(const std::vector<std::string>& args, bool withErrors) {
  Result result;
  int pipeFds[2];
  if (args.empty() || ::pipe(pipeFds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  if (withErrors) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // The child carries these actions out in order, so the pipe ends may be closed only after they
  // were duplicated.
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  if (!withErrors) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // argv[0] is taken as a path; posix_spawn does not search PATH. The pointers lead into args,
  // which outlives the call.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return result;
  }
  result.started = true;
  char buffer[4096];
  // read returns 0 only when no write end is open, which is why the parent closed its own. Reading
  // comes before waiting, because a child that fills the pipe would block and not exit.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    result.output.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int raw = 0;
  struct rusage usage {};
  while (::wait4(pid, &raw, 0, &usage) < 0 && errno == EINTR) {
  }
  // A normal exit with 3 gives 3; death by signal 9 gives 137, as a shell reports it.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  result.peakKb = usage.ru_maxrss;
  return result;
}

std::string ChildProcess::ThisProgram() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

}  // namespace platform
