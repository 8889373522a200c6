#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/match/AutoCreateSingletonComponent.h"

namespace engine {
class GameObject;
class Light;
class Transform;
}  // namespace engine
class Meat;

/// Sets the city up when the match scene starts: a random quarter turn of
/// the whole city, the dinosaurs' start points and the meat points (turned
/// with it), and the light's colour by stage (with the sky and the grass
/// from the stage table on later stages).
class CityManager : public AutoCreateSingletonComponent<CityManager> {
 public:
  /// The city's main light.
  engine::Ref<engine::Light> light;
  /// The objects that make up the city; all take the match's turn.
  std::vector<engine::Ref<engine::GameObject>> rotateTargets;
  /// Start points still free.
  std::vector<engine::Vector3> initialPositions;
  /// Meat points still free.
  std::vector<engine::Vector3> initialMeatPositions;
  /// The rotation chosen for this match.
  engine::Quaternion WorldAngle;
  /// Every meat piece that has taken a point, in order of registration.
  std::vector<engine::Ref<Meat>> meats;
  /// Builds one more meat piece under a parent (a copy of the scene's own).
  std::function<Meat*(engine::Transform& parent)> meatPrefab;
  /// How far from the centre, along x and along z, anything may walk: the
  /// city is square, so every quarter turn keeps the same limit.
  float walkLimit = 155.0f;

  /// Turns about the vertical axis by 0, 90, 180 and 270 degrees.
  static const std::array<engine::Quaternion, 4>& Angles();
  /// The light colour by stage number mod 5.
  static const std::array<engine::Color, 5>& lightColors();
  /// Index of the quarter turn chosen (0 to 3).
  int WorldAngleIndex() const { return angleIndex; }

  CityManager();
  /// A free start point, taken at random.
  engine::Vector3 FetchPosition();
  /// Registers a meat piece and gives it a free meat point, taken at random.
  engine::Vector3 FetchMeatPosition(Meat& meat);
  /// Puts a piece on every free meat point (stage 1).
  void FillMeat();
  /// The filling: one piece every two frames until no point is free.
  engine::Sequence FillMeatSequence();
  /// Destroys every piece that still exists; the list stays as it is.
  void RemoveAllMeats();

  void Awake() override;
  void Start() override;

  /// The point moved back onto the city where it has walked off, or as it
  /// is; a piece parked far outside the play area stays parked.
  engine::Vector3 KeepInside(const engine::Vector3& p) const;
  /// KeepInside of the match's city, or the point as it is without one.
  static engine::Vector3 KeepOnCity(const engine::Vector3& p);
  /// The fields beyond the city's wall: its grass, a shade darker.
  static engine::Color OutskirtsOf(const engine::Color& grass);
  /// Whether a point lies on the city, within walkLimit.
  bool IsInside(const engine::Vector3& p) const;

  /// Turns a point by one of the four quarter turns, exactly.
  static engine::Vector3 Rotate(const engine::Vector3& p, int quarterTurns);

 private:
  static engine::Vector3 TakeRandom(std::vector<engine::Vector3>& points);
  static engine::Sequence Fill(engine::Ref<CityManager> self);
  /// Recolours the grass the city stands on, and the fields around it.
  void TintGround(const engine::Color& color);
  int angleIndex = 0;
};
