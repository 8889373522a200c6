#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// One thing for sale on the title screen, as the screen shows it.
struct ShopOffer {
  /// The button that buys it.
  std::string button;
  /// The coin price its label shows; none when it is not sold for coins
  /// (a video offer, or the top of a track).
  std::optional<int64_t> price;
  /// Whether its button takes a tap.
  bool ready = false;
};

/// What the scripted player buys between matches. A fixed, plain rule so
/// long seeded runs are easy to read: the cheapest upgrade the coins cover,
/// first in panel order on a tie, until nothing is affordable.
class ShoppingPolicy {
 public:
  /// The button to tap next, or none to stop shopping and play.
  static std::optional<std::string> Choose(const std::vector<ShopOffer>& offers, int64_t balance);
};
