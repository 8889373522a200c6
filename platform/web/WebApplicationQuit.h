#pragma once

#include "platform/ApplicationQuit.h"

namespace platform {

/// A page cannot close its own tab: quitting ends the game's frames, keeps
/// what was saved, and the page says the game has ended.
class WebApplicationQuit : public ApplicationQuit {
 public:
  void Quit() override;
};

}  // namespace platform
