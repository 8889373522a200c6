#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EdgeMarker;
class EnemyIconViewer;
class MeteorMarker;

/// Keeps one edge marker on every live meteor warning whose spot lies out
/// of the open view (off screen, or under the interface's bands), so that
/// no impact comes unseen. Only in play, never under a panel. Its markers
/// slide clear of the rivals' markers, which stay where they are.
class MeteorMarkerViewer : public engine::Behaviour {
 public:
  /// Makes a marker as a child of parent.
  std::function<MeteorMarker*(engine::Transform& parent)> markerPrefab;
  /// The rivals' markers on the same edges (may be null).
  engine::Ref<EnemyIconViewer> rivals;
  /// Every marker made so far; the shown ones first.
  std::vector<engine::Ref<MeteorMarker>> markers;

  /// The markers shown now.
  int ShownCount() const { return shown_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void HideFrom(size_t first);
  MeteorMarker* MarkerAt(size_t i);
  void SpreadApart();
  int shown_ = 0;
  // Kept between frames, so a frame allocates nothing.
  std::vector<EdgeMarker*> placed_;
};
