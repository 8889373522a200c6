#pragma once

#include "platform/ApplicationQuit.h"

namespace platform {

/// Quits through the engine: the runner ends after the current frame.
class DesktopApplicationQuit : public ApplicationQuit {
 public:
  void Quit() override;
};

}  // namespace platform
