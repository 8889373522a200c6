#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// A marker held at the screen's edge for something out of view (a rival,
/// a meteor about to land): inside the side margins, clear of the bands the
/// interface keeps along the top and bottom, and slid along its edge so that
/// markers pointing nearly the same way never stack into one blot.
class EdgeMarker : public engine::Behaviour {
 public:
  /// Left and right margins in viewport units.
  engine::Vector2 horizontalMargin{0.06f, 0.06f};
  /// Bottom and top margins in viewport units: clear of the score, the clock
  /// and the level gauge at the top, and of the banner at the bottom.
  engine::Vector2 verticalMargin{0.1f, 0.17f};
  /// Bottom and top bands of the screen the interface keeps (the banner, and
  /// the score, clock and gauge), in pixels of the 1080 x 1920 reference
  /// canvas: a wide window scales them too, so the margins above alone fall short.
  engine::Vector2 hudBands{110.0f, 250.0f};

  /// Moves the marker to the edge point nearest viewport point v (which lies
  /// off screen), and notes the edge it sits on.
  void PlaceAtEdge(const engine::Vector3& v);
  /// True when the marker sits on the left or right edge (it slides up and down).
  bool OnSideEdge() const { return onSideEdge_; }
  /// The marker's width on screen, in pixels.
  float Footprint() const;
  /// A place for the marker at p, moved along the edge it sits on until it
  /// keeps gap pixels from another marker at q, and still inside the margins.
  engine::Vector3 SlideAlongEdge(const engine::Vector3& p, const engine::Vector3& q, float gap) const;
  /// True when viewport point v lies where the world shows: inside the
  /// screen and outside the interface's bands.
  bool InOpenView(const engine::Vector3& v) const;

  /// Slides every marker from index fixed on clear of all before it; the
  /// first fixed markers (placed by someone else this frame) stay put.
  static void SpreadApart(std::span<EdgeMarker* const> markers, size_t fixed = 1);

 private:
  // Lowest and highest viewport y the marker's centre may take, widened by
  // margin pixels of the marker (half its footprint keeps it whole).
  engine::Vector2 VerticalRange(float margin) const;
  // Lowest and highest viewport x the marker's centre may take.
  engine::Vector2 HorizontalRange() const;
  bool onSideEdge_ = false;
};
