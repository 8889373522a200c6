#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Dinosaur;
class EdgeMarker;
class EnemyIcon;

/// Owns one edge marker per dinosaur of the roster, on a screen canvas, and
/// moves each every frame. Marker i belongs to roster entry i for the whole
/// match; the player's own hides whenever the player is on screen.
class EnemyIconViewer : public engine::Behaviour {
 public:
  /// Makes a marker as a child of parent.
  std::function<EnemyIcon*(engine::Transform& parent)> enemyIconPrefab;
  /// Marker i shows roster entry i.
  std::vector<engine::Ref<EnemyIcon>> enemyIcons;
  /// Set by Init.
  bool inited = false;
  /// How many rivals that cannot eat the player keep a marker: the nearest.
  /// Every rival that can eat the player keeps one wherever it is.
  int nearestShown = 3;

  /// Makes num markers, one per roster entry.
  void Init(int num);
  /// Shows a dinosaur's new level on its marker.
  void UpdateLevel(const Dinosaur& dinosaur);

  void LateUpdate() override;

 private:
  struct Shown {
    EnemyIcon* icon;
    float distance;
    bool threat;
  };
  void HideAll();
  void KeepNearestAndThreats(std::vector<Shown>& shown) const;
  void SpreadApart();
  // Kept between frames, so a frame allocates nothing.
  std::vector<Shown> shown_;
  std::vector<EdgeMarker*> placed_;
};
