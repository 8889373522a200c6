/*
 * Works out where an off-screen target's marker stands, first in viewport units and then in
 * pixels. PlaceAtEdge clamps the target's point into the permitted ranges and records which kind
 * of edge it met. SlideAlongEdge relies on that record, so a marker must be placed before
 * SpreadApart may slide it. The ranges are computed anew from the screen and the marker's current
 * size on each call, so a resized window needs no reset.
 */
#include "game/presentation/EdgeMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using engine::Vector3;

void EdgeMarker::PlaceAtEdge(const Vector3& v) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Tested on the raw point, and the sides win at a corner: a marker for (1.2, 1.3) slides up and
  // down.
  onSideEdge_ = v.x <= horizontalMargin.x || v.x >= 1.0f - horizontalMargin.y;
  const engine::Vector2 range = VerticalRange(0.5f * Footprint());
  const engine::Vector2 across = HorizontalRange();
  const Vector3 clamped{std::clamp(v.x, across.x, across.y), std::clamp(v.y, range.x, range.y), 0.0f};
  const Vector3 screen = cam->ViewportToScreenPoint(clamped);
  transform().SetPosition({screen.x, screen.y, 0.0f});
}

bool EdgeMarker::InOpenView(const Vector3& v) const {
  const engine::Vector2 range = VerticalRange(0.0f);
  return v.x >= 0.0f && v.x <= 1.0f && v.y >= range.x && v.y <= range.y;
}

// The side margins, or wider where a big marker would stand partly off the edge.
engine::Vector2 EdgeMarker::HorizontalRange() const {
  const float w = static_cast<float>(engine::Screen::width());
  const float half = w > 0.0f ? 0.5f * Footprint() / w : 0.0f;
  const float lo = std::max(horizontalMargin.x, half), hi = std::min(1.0f - horizontalMargin.y, 1.0f - half);
  // On a window too narrow for the marker the limits cross. std::clamp needs lo <= hi, so the
  // centre then serves as both.
  return lo <= hi ? engine::Vector2{lo, hi} : engine::Vector2{0.5f, 0.5f};
}

engine::Vector2 EdgeMarker::VerticalRange(float margin) const {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (h <= 0.0f) return {verticalMargin.x, 1.0f - verticalMargin.y};
  const float scale = std::sqrt((w / 1080.0f) * (h / 1920.0f));
  const float lo = std::max(verticalMargin.x, (hudBands.x * scale + margin) / h);
  // The stricter of margin and band wins. At 1920 x 1080 scale is 1, so with margin 0 the top
  // limit is 1 - 250 / 1080 = 0.77 rather than 0.83.
  const float hi = std::min(1.0f - verticalMargin.y, 1.0f - (hudBands.y * scale + margin) / h);
  return lo <= hi ? engine::Vector2{lo, hi} : engine::Vector2{0.5f, 0.5f};
}

float EdgeMarker::Footprint() const {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
  const float width = rect ? rect->rect().width : 110.0f;
  return width * transform().lossyScale().x;
}

Vector3 EdgeMarker::SlideAlongEdge(const Vector3& p, const Vector3& q, float gap) const {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const bool vertical = onSideEdge_;
  const engine::Vector2 range = VerticalRange(0.5f * Footprint());
  const engine::Vector2 across = HorizontalRange();
  const float lo = vertical ? h * range.x : w * across.x;
  const float hi = vertical ? h * range.y : w * across.y;
  const float mine = vertical ? p.y : p.x, theirs = vertical ? q.y : q.x;
  float moved = mine >= theirs ? theirs + gap : theirs - gap;
  // Past one end it tries the other side of q: with hi 1000, gap 110 and q at 950, 1060 becomes
  // 840. If neither side fits, the clamp below keeps it on the edge, perhaps still overlapping.
  if (moved > hi) moved = theirs - gap;
  if (moved < lo) moved = theirs + gap;
  moved = std::clamp(moved, lo, hi);
  return vertical ? Vector3{p.x, moved, p.z} : Vector3{moved, p.y, p.z};
}

// Each keeps at least its own width from the ones before it, sliding along
// the edge it sits on; a few tries settle even a crowded edge.
void EdgeMarker::SpreadApart(std::span<EdgeMarker* const> markers, size_t fixed) {
  // Starts at 1 at least, as the first marker has none before it to clear.
  for (size_t i = std::max<size_t>(fixed, 1); i < markers.size(); ++i) {
    engine::Transform& t = markers[i]->transform();
    const float gap = markers[i]->Footprint();
    Vector3 p = t.position();
    for (int tries = 0; tries < 8; ++tries) {
      bool clear = true;
      // p moves during the pass, so a slide away from one marker can run into an earlier one. Only
      // a pass without a slide ends the tries early.
      for (size_t j = 0; j < i; ++j) {
        const Vector3 q = markers[j]->transform().position();
        if (std::fabs(p.x - q.x) < gap && std::fabs(p.y - q.y) < gap) {
          p = markers[i]->SlideAlongEdge(p, q, gap);
          clear = false;
        }
      }
      if (clear) break;
    }
    t.SetPosition(p);
  }
}
