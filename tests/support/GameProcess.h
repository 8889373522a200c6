#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

/// Runs the real program with the arguments (stderr dropped) and answers
/// what it printed; *status gets its exit status (-1 when it did not exit).
inline std::string RunGame(const std::string& args, int* status) {
  std::string command = std::string(CHOMPCITY_BINARY) + " " + args + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}
