#pragma once

#include "platform/ApplicationQuit.h"

namespace platform {

/// Counts quit requests for tests instead of quitting.
class FakeApplicationQuit : public ApplicationQuit {
 public:
  void Quit() override { ++quitCount; }
  int quitCount = 0;
};

}  // namespace platform
