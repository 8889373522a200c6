#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

/// One figure of a crowd. Rainbow figures cycle their colour by themselves.
class Human : public engine::Behaviour {
 public:
  /// Plays "Walk" and "Run".
  engine::Ref<engine::Animator> animator;
  /// A rainbow figure.
  bool IsRare = false;
  /// The body whose colour a rainbow figure cycles.
  engine::Ref<engine::MeshRenderer> renderer;

  /// The rainbow cycle: red, yellow, green and blue, each 20% towards white.
  static const std::array<engine::Color, 4>& rareColors();

  /// Makes this a rainbow figure whose body is the given renderer. Its own
  /// colour and its cycle are made now, with the figure, so the frame the
  /// figure first runs in allocates nothing for them.
  void MakeRainbow(engine::MeshRenderer& body);

  void Start() override;

 private:
  static engine::Sequence Rainbow(engine::Ref<engine::MeshRenderer> renderer);
  // The cycle made ahead by MakeRainbow; Start runs it.
  engine::Sequence rainbow_;
};
