#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "framework/conditions/Calculator.h"
#include "framework/user/AchievementBase.h"
#include "framework/user/AchievementType.h"

namespace Orvane {

/// A measured goal: a value of the user record compared with a threshold,
/// paying coins when it is reached during a match.
class Achievement : public AchievementBase {
 public:
  Achievement() = default;
  /// A goal of a kind, counter, comparison and threshold.
  Achievement(AchievementType type, std::string paramName, Calculator::CompareOperation compare, int value,
              int earnGold = 0);

  std::string GetKey(bool refresh = false) override;
  std::string GetDescription() const override;
  bool IsCompleted(int measured, const std::string& key) const override;
  std::string GetRatioText() const override;
  float GetRatio() const override;

  /// What is measured.
  AchievementType Type() const { return type; }
  /// How the measured value is compared with the threshold.
  Calculator::CompareOperation Compare() const { return compare; }
  /// The measured value from the user record; -1 for a type outside the table.
  int GetCurrentValue(AchievementType measuredType) const;

  /// Same concrete class, type, comparison and threshold; the counter, texts,
  /// coins and unlock state are not compared.
  bool Equals(const AchievementBase* other) const;
  /// XOR of type, comparison and threshold.
  size_t GetHashCode() const;

  /// The coins the goal pays when it is reached during a match.
  int earnGold = 0;

 private:
  static bool MeasuresCounter(AchievementType t) {
    return t == AchievementType::BestExtensionParam || t == AchievementType::TotalExtensionParam;
  }

  AchievementType type = AchievementType::TotalGames;
  Calculator::CompareOperation compare = Calculator::CompareOperation::GreaterThanOrEqualTo;
};

}  // namespace Orvane
