#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/user/Skin.h"

namespace Orvane {

/// A part of the dinosaur that wears one skin at a time; its first skin is the default.
class SkinGroup {
 public:
  /// The group's name, the first half of its skins' full names.
  std::string Part;
  /// The skins, default first.
  std::vector<std::shared_ptr<Skin>> Skins;

  /// Reads "Part" and "Skins".
  void ReadSettings(SettingsReader& reader);
  /// True when any skin is new.
  bool ContainsNew() const;
  /// "available/total"; the empty text for an empty group.
  std::string GetAvailableRatioText() const;
  /// available / total (0 for an empty group).
  float GetAvailableRatio() const;

 private:
  int AvailableCount() const;
};

}  // namespace Orvane
