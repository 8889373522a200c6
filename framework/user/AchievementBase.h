#pragma once

#include <string>

namespace Orvane {

/// A goal defined in the design data and measured against the user record.
/// The objects are shared assets: one object per goal for the whole process,
/// so its unlock flag is the same wherever it is referenced.
class AchievementBase {
 public:
  virtual ~AchievementBase() = default;

  /// The identity under which an unlock is stored; derived from the definition.
  virtual std::string GetKey(bool refresh = false) = 0;
  /// The fixed text when there is one, else "{value} {paramName} in a game".
  virtual std::string GetDescription() const;
  /// The unlock state in memory.
  virtual bool IsUnlocked() const { return isUnlocked; }
  /// True when the measured value meets the goal (key names the counter measured).
  virtual bool IsCompleted(int measured, const std::string& key) const = 0;
  /// "measured/threshold".
  virtual std::string GetRatioText() const = 0;
  /// Progress, 1 once unlocked.
  virtual float GetRatio() const = 0;

  /// Marks it locked.
  void Lock() { isUnlocked = false; }
  /// Marks it unlocked.
  void Unlock() { isUnlocked = true; }

  /// The counter the goal watches.
  const std::string& ParamName() const { return paramName; }
  /// Sets the counter the goal watches.
  void SetParamName(const std::string& name) { paramName = name; }
  /// The threshold (a price for bought entries).
  int Value() const { return value; }
  /// Sets the threshold.
  void SetValue(int v) { value = v; }
  /// Sets the fixed description (empty: generated).
  void SetHowToUnlockText(const std::string& text) { howToUnlockText = text; }

 protected:
  std::string key;
  std::string paramName;
  std::string howToUnlockText;
  int value = 0;
  bool isUnlocked = false;
};

}  // namespace Orvane
