/*
 * Checks the city layout as data, without building a scene from it. The committed file must hold
 * the sizes, names and counts a match relies on, and must leave open ground around a list of fixed
 * points. Small broken files are then loaded to show that a bad entry costs that entry alone, that
 * a bad file gives an empty city, and that either way one error is logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "game/scene/CityLayout.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class CityLayoutTest : public EngineTest {};

// The human number a building counts by its box size.
int HumanNumber(const engine::Vector3& size) {
  // A box of 10 x 30 x 10 has a diagonal of about 33.2, a quarter of which is cut to 8 and halved
  // to 4. At 20 x 60 x 20 the quarter is 16 and is not halved, so the result jumps from 7 to 16.
  int a = static_cast<int>(size.magnitude() * 0.25f);
  int n = a < 16 ? a / 2 : a;
  return n < 1 ? 1 : n;
}

TEST_F(CityLayoutTest, TheCommittedCityHasWhatTheMatchNeeds) {
  CityLayout city = CityLayout::LoadMain();
  std::set<std::string> names;
  int large = 0, stackPieces = 0;
  for (const CityPiece& b : city.buildings) {
    names.insert(b.name);
    large += HumanNumber(b.size) >= 16;
    stackPieces += b.kind == "stack";
    // The outer edge is tested, not the centre: the distance from the middle plus half the size.
    EXPECT_LE(std::fabs(b.position.x) + b.size.x / 2, 155.0f) << b.name;
    EXPECT_LE(std::fabs(b.position.z) + b.size.z / 2, 155.0f) << b.name;
  }
  EXPECT_GE(city.buildings.size(), 120u);
  EXPECT_GE(large, 12);
  EXPECT_GT(stackPieces, 0);
  for (const char* special : {"Building_5", "SM_Bld_OfficeSquare_01", "SM_Bld_OfficeRound_03", "Stadium", "Tower",
                              "SM_Prop_Water_Tower_01"}) {
    EXPECT_TRUE(names.count(special)) << special;
  }
  EXPECT_GE(city.cars.size(), 35u);
  // rfind with position 0 can match at the start alone, so this is a test for a prefix.
  for (const CityPiece& car : city.cars) EXPECT_EQ(car.name.rfind("CityCar", 0), 0u);
  EXPECT_EQ(city.obstacles.size(), 4u);
}

TEST_F(CityLayoutTest, StartAndMeatPointsLieOnOpenGround) {
  const engine::Vector2 points[] = {{27.5f, 34.6f}, {-70.5f, -9.8f}, {92.5f, 1.6f},  {-70, -96.5f},
                                    {-42.9f, -30.1f}, {-13.9f, -5.9f}, {55.8f, 90.9f}, {-13.8f, -97.2f},
                                    {22, -5},          {0, -32.5f},     {62.5f, -7.7f}, {78.4f, 35.6f},
                                    {48.6f, -41.8f},  {-37.6f, -114.4f}, {-35.1f, 34.1f}, {-72.4f, 67.6f},
                                    {94.7f, -75.8f},  {-55.6f, 39.6f},  {0, -75},       {0, -4.8f},
                                    {62.5f, -5},       {42.7f, -5},      {0, -47.1f},    {69.5f, 44.3f},
                                    {24.4f, -41.9f},  {47.8f, 110.3f}};
  CityLayout city = CityLayout::LoadMain();
  // The city turns with the points, so clear in one pose is clear in all four.
  for (engine::Vector2 p : points) {
    for (const CityPiece& b : city.buildings) {
      // Distance from the point to the building's rectangle, with the point's y standing for world
      // z. Inside the span of a side that part is 0; a point 3 out on one axis and 4 on the other
      // is 5 away, which just passes.
      float dx = std::fmax(std::fabs(p.x - b.position.x) - b.size.x / 2, 0.0f);
      float dz = std::fmax(std::fabs(p.y - b.position.z) - b.size.z / 2, 0.0f);
      EXPECT_GE(std::hypot(dx, dz), 5.0f) << b.name << " crowds (" << p.x << ", " << p.y << ")";
    }
  }
}

TEST_F(CityLayoutTest, BadFilesLogOneErrorAndNeverThrow) {
  struct Case {
    const char* text;
    const char* mention;
    size_t buildings;
  };
  // A member of the wrong shape drops its piece, while a missing one is accepted: in the second
  // case "a" goes for its two-number size and "b" stays without one.
  const Case cases[] = {
      {"{ broken", "Main.json", 0},
      {R"({"buildings": [{"name": "a", "size": [1, 2]}, {"name": "b"}]})", "size", 1},
      {R"({"buildings": [{"name": 5}]})", "name", 0},
      {R"({"buildings": [{"name": "c", "color": "red"}]})", "color", 0},
      {R"({"buildings": "many"})", "buildings", 0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.path() + "/Main.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << c.text;
    LogCapture errors(engine::LogLevel::Error);
    CityLayout city = CityLayout::Load(path);
    // Must stop the case when it fails, since the next line reads the first entry.
    ASSERT_EQ(errors.lines.size(), 1u) << c.text;
    EXPECT_NE(errors.lines[0].find(c.mention), std::string::npos) << errors.lines[0];
    EXPECT_EQ(city.buildings.size(), c.buildings) << c.text;
  }
}

}  // namespace
