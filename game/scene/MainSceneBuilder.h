#pragma once

namespace engine {
class Scene;
}

/// Builds the scene "Main": camera and light, the city, the game's managers,
/// fifteen dinosaurs (the player's first), and the match's screens, wired
/// together as the scene design has them.
class MainSceneBuilder {
 public:
  static constexpr int DinosaurCount = 15;
  static void Build(engine::Scene& scene);
};
