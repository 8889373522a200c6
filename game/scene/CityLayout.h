#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// One box-shaped piece of the city: a building, a stacked piece, a car or
/// an obstacle. Position is the box's centre.
struct CityPiece {
  std::string name;
  std::string kind;
  engine::Vector3 position;
  engine::Vector3 size{1, 1, 1};
  float yaw = 0.0f;
  engine::Color color = engine::Color::white();
};

/// A road strip on the ground.
struct CityRoad {
  engine::Vector2 position;  // x, z
  engine::Vector2 size;      // along x, along z
};

/// A decoration without a collider (trees, lamps).
struct CityProp {
  std::string kind;
  engine::Vector3 position;
  float scale = 1.0f;
};

/// The city of the scene "Main" as the data file describes it.
struct CityLayout {
  float halfExtent = 155.0f;
  float groundSize = 340.0f;
  engine::Color groundColor = engine::Color::FromBytes(156, 201, 122);
  std::vector<CityRoad> roads;
  std::vector<CityPiece> buildings;
  std::vector<CityPiece> cars;
  std::vector<CityProp> props;
  std::vector<CityPiece> obstacles;

  /// Reads a layout file. A file that is missing or not valid JSON logs one
  /// error naming it and gives an empty city; an entry with a member of the
  /// wrong type logs one error naming the file and the member and is left out.
  static CityLayout Load(const std::string& path);
  /// The layout of the scene "Main" from the assets folder.
  static CityLayout LoadMain();
};
