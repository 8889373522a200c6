#pragma once

#include <memory>
#include <string>

#include "framework/user/AchievementBase.h"

namespace Orvane {

class VirtualCoin;

/// An item bought with a virtual currency: paramName names the currency and
/// value is the price. A check never unlocks one; only a purchase does.
class PayCoinAchievement : public AchievementBase {
 public:
  std::string GetKey(bool refresh = false) override;
  /// The price as decimal text.
  std::string GetDescription() const override;
  bool IsCompleted(int measured, const std::string& key) const override;
  std::string GetRatioText() const override;
  float GetRatio() const override;

  /// The shop item the entry stands for.
  const std::string& ItemName() const { return itemName; }
  /// Sets the shop item.
  void SetItemName(const std::string& name) { itemName = name; }
  /// The currency named by paramName, looked up once.
  std::shared_ptr<VirtualCoin> TargetCoin() const;

 private:
  std::string itemName;
  mutable std::shared_ptr<VirtualCoin> _targetCoin;
};

}  // namespace Orvane
