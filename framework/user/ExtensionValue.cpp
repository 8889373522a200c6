/*
 * Folds each registered value into a total and a best, and maps both to JSON members.
 */
#include "framework/user/ExtensionValue.h"

#include "engine/math/Saturating.h"
#include "framework/storage/RecordJson.h"

namespace Orvane {

bool ExtensionValue::RegisterNewParam(int value, BestIs bestIs) {
  // Saturates because a plain int sum could overflow.
  Total = engine::SaturatingAdd(Total, value);
  // A tie is not better: with Best 7, another 7 returns false either way.
  const bool better = bestIs == BestIs::Highest ? Best < value : value < Best;
  if (better) Best = value;
  return better;
}

void WriteJson(JsonTextWriter& out, const ExtensionValue& v) {
  out.BeginObject();
  out.Member("Best", v.Best);
  out.Member("Total", v.Total);
  out.EndObject();
}

void from_json(const nlohmann::ordered_json& json, ExtensionValue& v) {
  RecordJson::Member(json, "Best", v.Best);
  RecordJson::Member(json, "Total", v.Total);
}

}  // namespace Orvane
