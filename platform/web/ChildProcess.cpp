#include "platform/ChildProcess.h"

namespace platform {

// A page cannot start programs: runs that need workers of their own (the
// balance report) say so and fail instead.
ChildProcess::Result ChildProcess::Run(const std::vector<std::string>&) { return {}; }

ChildProcess::Result ChildProcess::RunWithErrors(const std::vector<std::string>&) { return {}; }

std::string ChildProcess::ThisProgram() { return {}; }

}  // namespace platform
