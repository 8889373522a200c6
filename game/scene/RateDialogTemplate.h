#pragma once

#include <memory>

namespace engine {
class Texture;
}
namespace Orvane::Store::Rate {
class RateDialog;
}

/// The look of the rate prompt: a dimmed screen, a panel with the title,
/// five stars and a "later" button.
class RateDialogTemplate {
 public:
  /// Builds one dialog, hidden.
  static Orvane::Store::Rate::RateDialog* Build();
  /// Makes it the rate manager's template.
  static void Install();
  /// A five-pointed white star on a clear ground.
  static std::shared_ptr<engine::Texture> StarTexture(int size);
};
