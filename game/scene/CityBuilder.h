#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/scene/CityLayout.h"

namespace engine {
class GameObject;
}

/// Builds the city of a layout into the scene: ground, roads, buildings,
/// cars, props and the boundary obstacles.
class CityBuilder {
 public:
  /// The root of everything built; the whole city turns with it.
  static engine::GameObject* Build(const CityLayout& layout);

 private:
  static void BuildGround(const CityLayout& layout, engine::GameObject& root);
  static void BuildBuilding(const CityPiece& piece, engine::GameObject& root);
  static void BuildCar(const CityPiece& piece, engine::GameObject& root);
  static void BuildProp(const CityProp& prop, engine::GameObject& root);
  static void BuildObstacle(const CityPiece& piece, engine::GameObject& root);
};
