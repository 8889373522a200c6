/*
 * Compares one figure of the user record with a threshold and turns the outcome into a storage
 * key, a description, a completion test and a progress ratio. The type picks the figure, and
 * paramName matters just for the two counter types. Current figures are read from UserDataManager
 * at each call, while the key is cached once built.
 */
#include "framework/user/Achievement.h"

#include <typeinfo>

#include "framework/user/UserDataManager.h"

namespace Orvane {
namespace {
// {0} is the threshold and {1} the counter.
std::string Generated(AchievementType type, int value, const std::string& paramName) {
  const std::string v = std::to_string(value);
  switch (type) {
    case AchievementType::TotalGames: return "Play " + v + " times";
    case AchievementType::TotalLoginDays: return "Play " + v + " days in total";
    case AchievementType::ContinuousLoginDays: return "Play " + v + " consecutive days";
    case AchievementType::BestScore: return "Score " + v + " points in a game";
    case AchievementType::TotalScore: return "Score " + v + " points in total";
    case AchievementType::TotalContinueTimes: return "Continue " + v + " times in total";
    case AchievementType::BestExtensionParam: return "Complete " + v + " " + paramName + " in a game";
    case AchievementType::TotalExtensionParam: return "Complete " + v + " " + paramName + " in total";
  }
  // Reached for a number that matches no enumerator, which a cast can produce.
  return "";
}
}  // namespace

Achievement::Achievement(AchievementType t, std::string param, Calculator::CompareOperation op, int threshold,
                         int gold)
    : earnGold(gold), type(t), compare(op) {
  // Inherited members cannot stand in the initialiser list, so they are set in the body.
  paramName = std::move(param);
  value = threshold;
}

std::string Achievement::GetKey(bool refresh) {
  // The setters do not clear the cached key, so after changing the counter or threshold pass
  // refresh to rebuild it.
  if (!refresh && !key.empty()) return key;
  const std::string typeName = AchievementTypeName(type);
  const std::string op = Calculator::ToShortString(compare);
  // The counter name keeps goals on two counters with equal thresholds apart.
  key = MeasuresCounter(type) ? typeName + "_" + paramName + "_" + op + "_" + std::to_string(value)
                              : typeName + "_" + op + "_" + std::to_string(value);
  return key;
}

std::string Achievement::GetDescription() const {
  if (!howToUnlockText.empty()) return howToUnlockText;
  return Generated(type, value, paramName);
}

bool Achievement::IsCompleted(int measured, const std::string& counter) const {
  // The same measured number means nothing for another counter, so the name must match before the
  // comparison.
  if (MeasuresCounter(type) && counter != paramName) return false;
  return Calculator::Calculate(measured, compare, value);
}

int Achievement::GetCurrentValue(AchievementType measuredType) const {
  const UserDataManager& user = UserDataManager::Instance();
  switch (measuredType) {
    case AchievementType::TotalGames: return user.GetTotalGames();
    case AchievementType::TotalLoginDays: return user.GetTotalLoginDays();
    case AchievementType::ContinuousLoginDays: return user.GetContinuousLoginDays();
    case AchievementType::BestScore: return user.GetBestScore();
    case AchievementType::TotalScore: return user.GetTotalScore();
    case AchievementType::TotalContinueTimes: return user.GetTotalContinues();
    case AchievementType::BestExtensionParam: return user.GetBestValue(paramName);
    case AchievementType::TotalExtensionParam: return user.GetTotalValue(paramName);
  }
  return -1;
}

std::string Achievement::GetRatioText() const {
  return std::to_string(GetCurrentValue(type)) + "/" + std::to_string(value);
}

float Achievement::GetRatio() const {
  if (IsUnlocked()) return 1.0f;
  const float measured = static_cast<float>(GetCurrentValue(type));
  // A threshold of 0 would divide by zero; such a goal is met by anything not below it.
  if (value == 0) return measured >= 0.0f ? 1.0f : 0.0f;
  // Not capped: 3 of 10 gives 0.3, and 15 of 10 on a still locked goal gives 1.5.
  return measured / static_cast<float>(value);
}

bool Achievement::Equals(const AchievementBase* other) const {
  // The exact class match also makes the downcast below valid.
  if (!other || typeid(*other) != typeid(*this)) return false;
  const auto& o = static_cast<const Achievement&>(*other);
  return o.type == type && o.compare == compare && o.value == value;
}

// Uses the same three fields as Equals, so equal goals hash alike.
size_t Achievement::GetHashCode() const {
  return static_cast<size_t>(static_cast<int>(type) ^ static_cast<int>(compare) ^ value);
}

}  // namespace Orvane
