#pragma once

#include <string>
#include <vector>

namespace platform {

/// Runs another program and waits for it: an argument vector (never a
/// shell), its standard output collected, its error stream sent nowhere.
class ChildProcess {
 public:
  /// How a run went.
  struct Result {
    /// False when the program could not be started at all.
    bool started = false;
    /// Its exit status; 128 + the signal when a signal ended it.
    int status = -1;
    /// Everything it wrote to its standard output.
    std::string output;
    /// The most memory it held resident, in kilobytes.
    long peakKb = 0;
  };
  /// Runs args[0] with the arguments args.
  static Result Run(const std::vector<std::string>& args);
  /// The path of the running program, empty when it cannot be told.
  static std::string ThisProgram();
};

}  // namespace platform
