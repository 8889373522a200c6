#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

/// The generated pictures of the progression screens: one badge per rank,
/// the coin, the video sign and the star. Built once and shared by every
/// scene load.
class ProgressionArt {
 public:
  /// One badge per rank, in rank order.
  static const std::vector<std::shared_ptr<engine::Sprite>>& RankSprites();
  /// A gold coin.
  static std::shared_ptr<engine::Sprite> Coin();
  /// A "play video" sign.
  static std::shared_ptr<engine::Sprite> Video();
  /// A five-pointed star.
  static std::shared_ptr<engine::Sprite> Star();
};
