#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

/// What a finished program printed and how it ended.
struct ProgramOutcome {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  std::string output;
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
/// Runs the game with arguments; its error stream is kept only when asked
/// for (logs would otherwise mix into a JSON report).
inline ProgramOutcome RunChompcity(const std::string& args, bool withErrors = false) {
  return RunCommand(std::string(CHOMPCITY_BINARY) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null"));
}
#endif
