#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "framework/user/SkinObject.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

/// What a dinosaur can have on its head besides its bare skin. The names are
/// the names of the ornament pieces under every dinosaur's head.
enum class Ornament { None, Horns, Crest, Spikes, Frill };

/// The ornament's piece name ("Horns"); the empty text for none.
const char* OrnamentName(Ornament ornament);

/// One look of the catalogue: a body (a patterned material with its ring
/// colour) or a head ornament with its colour. Skins of the part "Body" wear
/// the first kind, skins of the part "Head" the second.
class DinosaurLook : public Orvane::SkinObject {
 public:
  explicit DinosaurLook(std::string name) : SkinObject(std::move(name)) {}

  /// The body's material; null for an ornament look.
  std::shared_ptr<engine::Material> material;
  /// The ring's colour under a dinosaur of this body.
  engine::Color ringColor = engine::Color::white();
  /// The head piece an ornament look puts on.
  Ornament ornament = Ornament::None;
  /// The ornament's material.
  std::shared_ptr<engine::Material> ornamentMaterial;

  /// True for a body look.
  bool IsBody() const { return material != nullptr; }
};
