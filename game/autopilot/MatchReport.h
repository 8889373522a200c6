#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/match/Statistics.h"

/// One bot's line of a match report.
struct BotReport {
  std::string name;
  int level = 1;
  int eatCount = 0;
  bool dead = false;
};

/// The three upgrade levels at the start of a match.
struct UpgradeLevels {
  int power = 1;
  int speed = 1;
  int growth = 1;
};

/// What a finished match left in the game's own state, for the scripted
/// player's --report json line.
struct MatchReport {
  int match = 0;
  uint64_t seed = 0;
  int stage = 0;
  bool clear = false;
  std::string deadReason;  // empty after a clear
  int eatCount = 0;
  int level = 1;
  int earnedCoin = 0;
  bool rewarded = false;
  int64_t coinBalance = 0;
  int playTime = 0;
  int rank = 0;
  int64_t frames = 0;
  std::vector<BotReport> bots;
  UpgradeLevels upgrades;
  int exp = 0;  // the experience total after the match
  std::string rankName;
  int interstitials = 0;  // interstitials shown between this match's end and the next one
  /// Keys of the achievements this match unlocked.
  std::vector<std::string> achievements;
  /// Coins those achievements paid (in coinBalance).
  int achievementCoins = 0;
  /// The match's statistics as the game keeps them.
  Statistics stat;
  /// Meteors that reached the ground.
  int meteors = 0;
  /// Minions the player ate.
  int minions = 0;

  /// One compact JSON object, members in a fixed order.
  std::string ToJson() const;
};
