/*
 * Reports item gains and spending to analytics through one signed count. The other methods end in
 * GetItem, where the sign picks the event and the matching omit list, so gains and spending of a
 * type can be silenced separately.
 */
#include "framework/user/InGameItemLogger.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"

namespace Orvane {
namespace {
constexpr const char* kVirtualCoinType = "virtualcoin";
}

InGameItemLogger& InGameItemLogger::Instance() {
  static InGameItemLogger logger;
  return logger;
}

void InGameItemLogger::GetItem(const std::string& itemType, const std::string& itemId, int count) {
  using Analytics::DefaultEventKeys;
  auto& analytics = Analytics::AnalyticsManager::Instance();
  // A count of 0 fits neither branch and sends nothing.
  if (count > 0 && !logOmmitTypeForGet.count(itemType)) {
    analytics.SendEvent(DefaultEventKeys::CreateGetAnyItemEventKey(itemType), itemId, count);
  } else if (count < 0 && !logOmmitTypeForConsume.count(itemType)) {
    analytics.SendEvent(DefaultEventKeys::CreateConsumeAnyItemEventKey(itemType), itemId, count);
  }
}

void InGameItemLogger::ConsumeItem(const std::string& itemType, const std::string& itemId, int count) {
  // Spending 3 arrives as -3, and the event carries that negative count.
  GetItem(itemType, itemId, -count);
}
void InGameItemLogger::GetSkin(const std::string& skinId) { GetItem("skin", skinId, 1); }
void InGameItemLogger::GetVirtualCoin(int coin) { GetItem(kVirtualCoinType, DefaultCoinType, coin); }
void InGameItemLogger::GetVirtualCoin(const std::string& coinType, int coin) {
  GetItem(kVirtualCoinType, coinType, coin);
}
// The coin amount is given as a positive number and negated here, which selects the consume event.
void InGameItemLogger::ConsumeVirtualCoin(int coin) { GetItem(kVirtualCoinType, DefaultCoinType, -coin); }
void InGameItemLogger::ConsumeVirtualCoin(const std::string& coinType, int coin) {
  GetItem(kVirtualCoinType, coinType, -coin);
}

}  // namespace Orvane
