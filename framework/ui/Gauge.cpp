#include "framework/ui/Gauge.h"

#include <algorithm>

namespace Orvane::UI {

namespace {
// A bar pinned to one edge has both anchors on that edge's coordinate along
// the axis it grows on; the other axis may stretch.
bool PinnedAlong(const engine::RectTransform& rt, int axis) {
  float lo = axis == 0 ? rt.anchorMin().x : rt.anchorMin().y;
  float hi = axis == 0 ? rt.anchorMax().x : rt.anchorMax().y;
  return lo == hi && (lo == 0.0f || lo == 1.0f);
}
}  // namespace

void Gauge::SetRatio(float r) {
  ratio = std::clamp(r, 0.0f, 1.0f);
  if (!bar) return;
  engine::Rect parent = bar->parentRect();
  if (PinnedAlong(*bar, 0)) {
    bar->SetSizeWithCurrentAnchors(0, ratio * parent.width);
  } else if (PinnedAlong(*bar, 1)) {
    bar->SetSizeWithCurrentAnchors(1, ratio * parent.height);
  }
}

void Gauge::SetLabel(const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace Orvane::UI
