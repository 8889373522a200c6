#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

/// What a finished program printed and how it ended.
struct ProgramOutcome {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  std::string output;
  std::string errors;  // the error stream, when RunChompcity kept it apart
};

/// Runs a shell command line and collects its standard output.
inline ProgramOutcome RunCommand(const std::string& command) {
  ProgramOutcome out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.output.append(buffer, n);
  const int raw = pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

#ifdef CHOMPCITY_BINARY
/// Runs the game with arguments; its error stream joins the output only when
/// asked for (logs would otherwise mix into a JSON report), and is otherwise
/// kept apart in `errors`, so that a failing test can show why the run failed.
inline ProgramOutcome RunChompcity(const std::string& args, bool withErrors = false) {
  if (withErrors) return RunCommand(std::string(CHOMPCITY_BINARY) + " " + args + " 2>&1");
  char path[] = "/tmp/chompcity-stderr-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return RunCommand(std::string(CHOMPCITY_BINARY) + " " + args + " 2>/dev/null");
  close(fd);
  ProgramOutcome out = RunCommand(std::string(CHOMPCITY_BINARY) + " " + args + " 2>" + path);
  if (FILE* file = std::fopen(path, "rb")) {
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) out.errors.append(buffer, n);
    std::fclose(file);
  }
  std::remove(path);
  return out;
}
#endif
