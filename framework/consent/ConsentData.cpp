/*
 * Decides from the stored verdicts whether a question is still open, and converts the record to
 * and from JSON with each Ternary as an integer. Both directions use the same four member names,
 * so renaming one on a single side would lose the stored value.
 */
#include "framework/consent/ConsentData.h"

#include "framework/ads/AdManager.h"
#include "framework/consent/MopubConsentChecker.h"
#include "framework/storage/RecordJson.h"

namespace Orvane::Consent {
namespace {
// Starts from the field's current value, so an integer that Member leaves alone carries that value
// back.
void ReadTernary(const nlohmann::ordered_json& json, const char* name, Ternary& field) {
  int value = static_cast<int>(field);
  RecordJson::Member(json, name, value);
  field = ToTernary(value);
}
}  // namespace

// Our own questions come first: region True with answer Undefined is undecided, while region False
// needs no answer. Only then does the mediation type matter.
bool ConsentData::IsDecided() const {
  if (IsSensitiveRegionForTallow == Ternary::Undefined) return false;
  if (IsSensitiveRegionForTallow == Ternary::True && ConsentToTallow == Ternary::Undefined) return false;
  if (!Ads::AdManager::Exists()) return true;
  switch (Ads::AdManager::Instance().MediationType()) {
    case Ads::AdMediationType::ApplovinMax:
      // Undecided only for the pair True and False; an Undefined in either field counts as
      // decided.
      return !(IsSensitiveRegionForAppLovin == Ternary::True && ConsentToAppLovin == Ternary::False);
    case Ads::AdMediationType::MopubWaterfall:
      return MopubConsentChecker::instance().IsDecided();
  }
  return true;
}

void to_json(nlohmann::ordered_json& json, const ConsentData& d) {
  json = nlohmann::ordered_json::object();
  json["IsSensitiveRegionForTallow"] = static_cast<int>(d.IsSensitiveRegionForTallow);
  json["ConsentToTallow"] = static_cast<int>(d.ConsentToTallow);
  json["IsSensitiveRegionForAppLovin"] = static_cast<int>(d.IsSensitiveRegionForAppLovin);
  json["ConsentToAppLovin"] = static_cast<int>(d.ConsentToAppLovin);
}

void from_json(const nlohmann::ordered_json& json, ConsentData& d) {
  ReadTernary(json, "IsSensitiveRegionForTallow", d.IsSensitiveRegionForTallow);
  ReadTernary(json, "ConsentToTallow", d.ConsentToTallow);
  ReadTernary(json, "IsSensitiveRegionForAppLovin", d.IsSensitiveRegionForAppLovin);
  ReadTernary(json, "ConsentToAppLovin", d.ConsentToAppLovin);
}

}  // namespace Orvane::Consent
