/*
 * Presents a shop purchase as progress, setting the balance of one virtual currency against the
 * item's price. The text and the ratio both get their balance through TargetCoin.
 */
#include "framework/user/PayCoinAchievement.h"

#include "framework/user/UserDataManager.h"
#include "framework/user/VirtualCoin.h"

namespace Orvane {

std::string PayCoinAchievement::GetKey(bool) {
  return "ShopItem_" + itemName + "_" + paramName + "_" + std::to_string(value);
}

std::string PayCoinAchievement::GetDescription() const { return std::to_string(value); }

bool PayCoinAchievement::IsCompleted(int, const std::string&) const { return false; }

std::shared_ptr<VirtualCoin> PayCoinAchievement::TargetCoin() const {
  // A cached coin with an empty key is looked up again on the next call.
  if (_targetCoin && !_targetCoin->Key().empty()) return _targetCoin;
  _targetCoin = UserDataManager::Instance().GetVirtualCoin(paramName);
  return _targetCoin;
}

std::string PayCoinAchievement::GetRatioText() const {
  return std::to_string(TargetCoin()->Current()) + "/" + std::to_string(value);
}

float PayCoinAchievement::GetRatio() const {
  if (IsUnlocked()) return 1.0f;
  // Keeps the division below from a zero price. The ratio is not capped: 150 coins against a price
  // of 100 give 1.5.
  if (value <= 0) return 1.0f;
  return static_cast<float>(TargetCoin()->Current()) / static_cast<float>(value);
}

}  // namespace Orvane
