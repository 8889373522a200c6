/*
 * Changes a currency balance, reports each change to the item logger and then tells the OnChanged
 * handlers, who therefore already see the new balance. Nothing is saved here.
 */
#include "framework/user/VirtualCoin.h"

#include "engine/math/Saturating.h"
#include "framework/storage/RecordJson.h"
#include "framework/user/InGameItemLogger.h"

namespace Orvane {

void VirtualCoin::EarnVirtualCoin(int value) {
  if (value <= 0) return;
  // The old balance is kept because a sum stopped at the upper limit cannot be undone by
  // subtracting value.
  const int64_t before = current;
  accumulation = engine::SaturatingAdd<int64_t>(accumulation, value);
  current = engine::SaturatingAdd<int64_t>(current, value);
  InGameItemLogger::Instance().GetVirtualCoin(key, value);
  OnChanged.Invoke(before, current);
}

bool VirtualCoin::SpendVirtualCoin(int value) {
  if (value < 1 || current < value) return false;
  current -= value;
  InGameItemLogger::Instance().GetVirtualCoin(key, -value);
  // Here the old balance can be recomputed exactly: spending 30 of 100 logs -30 and raises (100,
  // 70).
  OnChanged.Invoke(current + value, current);
  return true;
}

void WriteJson(JsonTextWriter& out, const VirtualCoin& coin) {
  out.BeginObject();
  out.Member("key", coin.key);
  out.Member("accumulation", coin.accumulation);
  out.Member("current", coin.current);
  out.EndObject();
}

void from_json(const nlohmann::ordered_json& json, VirtualCoin& coin) {
  RecordJson::Member(json, "key", coin.key);
  // A balance below 0 cannot be earned or spent into; it is damage.
  RecordJson::Member<int64_t>(json, "accumulation", coin.accumulation, 0, INT64_MAX);
  RecordJson::Member<int64_t>(json, "current", coin.current, 0, INT64_MAX);
}

}  // namespace Orvane
