#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Dinosaur;
namespace Orvane {
class Skin;
}

/// Sits on the player's dinosaur: turns drags of the finger into movement,
/// keeps walking in the last direction after the finger lifts, stops the
/// dinosaur when the match ends and reacts to its level-ups.
class Player : public engine::Behaviour {
 public:
  /// The player's dinosaur.
  engine::Ref<Dinosaur> dinosaur;
  /// The stick's radius in pixels of a 1080-pixel-wide portrait screen: a
  /// finger dragged further pulls the stick's origin along behind it, so a
  /// turn never needs the finger to come all the way back.
  static constexpr float StickRadius = 150.0f;
  /// StickRadius on this screen, in its pixels.
  static float StickRadiusPixels();

  /// Level-up reactions.
  void OnLevelUp();
  /// Puts a skin on: a body skin dresses the body, a head skin the head.
  /// The match statistics name the skin worn on every part ("Body/Lava+Head/Horns").
  void UpdateSkin(const std::shared_ptr<Orvane::Skin>& skin);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Steer();
  void Coast(bool released);
  void StopFootsteps();

  bool isPressed = false;
  engine::Vector3 prevPos;
  std::optional<engine::Vector3> prevInputDir;
  bool firstFinished = true;
  std::vector<std::pair<std::string, std::string>> wornSkins;  // part, full name
  engine::EventHandle skinChange;
};
