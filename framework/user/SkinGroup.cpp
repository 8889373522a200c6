/*
 * Loads a group's skins from settings and sums up how many the player can use. The ratio and its
 * text share AvailableCount, so they agree.
 */
#include "framework/user/SkinGroup.h"

#include <algorithm>

#include "framework/core/SettingsReader.h"

namespace Orvane {

void SkinGroup::ReadSettings(SettingsReader& reader) {
  reader.Field("Part", Part);
  std::vector<Skin> read;
  reader.ObjectList("Skins", read);
  // The old list is replaced as a whole, not merged.
  Skins.clear();
  for (Skin& skin : read) Skins.push_back(std::make_shared<Skin>(std::move(skin)));
}

bool SkinGroup::ContainsNew() const {
  return std::any_of(Skins.begin(), Skins.end(), [](const auto& s) { return s && s->IsNew(); });
}

int SkinGroup::AvailableCount() const {
  return static_cast<int>(std::count_if(Skins.begin(), Skins.end(), [](const auto& s) { return s && s->IsAvailable(); }));
}

std::string SkinGroup::GetAvailableRatioText() const {
  if (Skins.empty()) return "";
  // The total includes null entries, which AvailableCount passes over.
  return std::to_string(AvailableCount()) + "/" + std::to_string(Skins.size());
}

float SkinGroup::GetAvailableRatio() const {
  if (Skins.empty()) return 0.0f;
  return static_cast<float>(AvailableCount()) / static_cast<float>(Skins.size());
}

}  // namespace Orvane
