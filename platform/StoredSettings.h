#pragma once

#include <string>

namespace platform {

/// The game's plain (not enciphered) stored settings, by their fixed entry
/// names, read and written through PreferenceStore::Current(). Writes are
/// committed by Save().
class StoredSettings {
 public:
  static constexpr const char* PlayerNameKey = "PlayerName";
  static constexpr const char* KillsKey = "Kills";
  static constexpr const char* PowerLevelKey = "PowerLevel";
  static constexpr const char* SpeedLevelKey = "SpeedLevel";
  static constexpr const char* GrowthLevelKey = "GrowthLevel";
  static constexpr const char* TotalExpKey = "TotalExp";
  static constexpr const char* MuteKey = "Mute";
  static constexpr const char* ApplovinSensitivityKey = "ApplovinSensitivity";
  static constexpr const char* ApplovinConsentKey = "ApplovinConsent";
  /// The highest upgrade level any upgrade has; stored levels read back within 1..MaxLevel.
  static constexpr int MaxLevel = 9999;

  /// The player's name (default "Player").
  static std::string PlayerName();
  /// Stores the player's name.
  static void SetPlayerName(const std::string& name);
  /// The eat count of the last match (default 0; never below 0).
  static int Kills();
  /// Stores the eat count of the last match.
  static void SetKills(int kills);
  /// A stored upgrade level by entry name (PowerLevelKey, SpeedLevelKey, GrowthLevelKey), or the
  /// default; held to 1..MaxLevel (a level below 1 would give a dinosaur that cannot eat).
  static int Level(const char* key, int defaultValue);
  /// Stores an upgrade level by entry name.
  static void SetLevel(const char* key, int level);
  /// The experience gathered (default 0; never below 0).
  static int TotalExp();
  /// Stores the experience gathered.
  static void SetTotalExp(int exp);
  /// True when the sound is muted ("Mute" = 1).
  static bool Mute();
  /// Stores the mute flag as 1 or 0.
  static void SetMute(bool mute);
  /// The consent checker's sensitivity answer (-1, 0 or 1; default 0).
  static int ApplovinSensitivity();
  /// Stores the sensitivity answer.
  static void SetApplovinSensitivity(int value);
  /// The consent checker's consent answer (default 0).
  static int ApplovinConsent();
  /// Stores the consent answer.
  static void SetApplovinConsent(int value);
  /// Deletes both ad-network consent settings.
  static void DeleteApplovinSettings();
  /// Commits the preference store.
  static bool Save();
};

}  // namespace platform
