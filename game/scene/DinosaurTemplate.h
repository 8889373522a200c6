#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine
class Dinosaur;

/// The skins a dinosaur can wear: body textures with their ring colours.
struct DinosaurSkins {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  std::vector<engine::Color> ringColors;
  std::vector<std::shared_ptr<engine::Material>> materials;

  /// The game's skin set, made once per process.
  static const DinosaurSkins& Shared();
  /// A skin for a bot, drawn at random from every skin but the player's:
  /// nobody else ever looks like you.
  int BotSkin(int playerSkin) const;
};

/// Builds one dinosaur: a rig of boxes (body, legs, arms, tail, shoulder,
/// neck, head with jaw and mouth tip, crown point, name label, ground ring),
/// its colliders on the dinosaur layers, its rigid body, its creature
/// controller and animator.
class DinosaurTemplate {
 public:
  /// Builds a dinosaur wearing the given skin. The player's also gets the
  /// player control. The object starts inactive; activate it once the scene
  /// is wired.
  static Dinosaur* Build(bool isPlayer, int skinIndex);
};
