#include "framework/user/VirtualCoin.h"

#include "framework/storage/RecordJson.h"
#include "framework/user/InGameItemLogger.h"

namespace Orvane {

void VirtualCoin::EarnVirtualCoin(int value) {
  if (value <= 0) return;
  accumulation += value;
  current += value;
  InGameItemLogger::Instance().GetVirtualCoin(key, value);
  OnChanged.Invoke(current - value, current);
}

bool VirtualCoin::SpendVirtualCoin(int value) {
  if (value < 1 || current < value) return false;
  current -= value;
  InGameItemLogger::Instance().GetVirtualCoin(key, -value);
  OnChanged.Invoke(current + value, current);
  return true;
}

void to_json(nlohmann::ordered_json& json, const VirtualCoin& coin) {
  json = nlohmann::ordered_json::object();
  json["key"] = coin.key;
  json["accumulation"] = coin.accumulation;
  json["current"] = coin.current;
}

void from_json(const nlohmann::ordered_json& json, VirtualCoin& coin) {
  RecordJson::Member(json, "key", coin.key);
  RecordJson::Member(json, "accumulation", coin.accumulation);
  RecordJson::Member(json, "current", coin.current);
}

}  // namespace Orvane
