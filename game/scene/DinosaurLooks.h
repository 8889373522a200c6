#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/scene/DinosaurLook.h"

/// The catalogue of looks, read once from assets/skins/Looks.json and drawn
/// procedurally: body textures, ornament colours and each look's picture.
class DinosaurLooks {
 public:
  /// The game's catalogue, made once per process.
  static const DinosaurLooks& Shared();
  /// The look of that name, or null.
  std::shared_ptr<const DinosaurLook> Find(const std::string& name) const;
  /// The body looks, in file order; bots wear these.
  const std::vector<std::shared_ptr<const DinosaurLook>>& BodyLooks() const { return bodies; }
  /// Lets the skin catalogue turn its asset names into these looks.
  static void InstallAsSkinSource();

 private:
  void Read(const std::string& path);
  std::vector<std::shared_ptr<const DinosaurLook>> all;
  std::vector<std::shared_ptr<const DinosaurLook>> bodies;
};
