/*
 * Picks the cheapest affordable offer in one pass.
 */
#include "game/autopilot/ShoppingPolicy.h"

std::optional<std::string> ShoppingPolicy::Choose(const std::vector<ShopOffer>& offers, int64_t balance) {
  const ShopOffer* best = nullptr;
  for (const ShopOffer& offer : offers) {
    if (!offer.ready || !offer.price || *offer.price > balance) continue;
    // Strictly less keeps the earlier offer on a tie: 50, 30, 30 picks the second.
    if (!best || *offer.price < *best->price) best = &offer;
  }
  if (!best) return std::nullopt;
  return best->button;
}
