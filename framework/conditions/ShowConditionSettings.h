#pragma once

#include <map>
#include <string>

#include "framework/conditions/Condition.h"
#include "framework/core/SettingsObject.h"

namespace Orvane::Conditions {

/// The show conditions as design data, per request key: the asset
/// Settings/ShowConditionSettings holds { "conditions": { key: condition } }
/// in the forms ConditionReader reads. The ad manager registers them over
/// its defaults, so when an ad may show is set without a new build.
class ShowConditionSettings : public SettingsObject<ShowConditionSettings> {
 public:
  /// The conditions that read, by key. An entry that does not read is left
  /// out with an error naming its key, so its key keeps the default.
  std::map<std::string, ConditionPtr> conditions;

  void ReadSettings(SettingsReader& reader);
  void Init() override { initialized = true; }
  bool IsInitialized() const override { return initialized; }

 private:
  friend class SettingsObject<ShowConditionSettings>;
  ShowConditionSettings() = default;
  bool initialized = false;
};

}  // namespace Orvane::Conditions
