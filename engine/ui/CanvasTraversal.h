#pragma once

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

/// What the walk knows about a graphic: the canvas groups' product above it
/// and the masks that clip it.
struct GraphicVisit {
  Graphic* graphic = nullptr;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
  /// The clipping rectangles above the graphic, outermost first.
  const std::vector<const RectTransform*>* masks = nullptr;
};

/// Walks one canvas tree in drawing order (parents before children, earlier
/// siblings first, so later ones are on top), skipping inactive objects and
/// disabled graphics. Drawing and pointer hits share it, so they agree.
class CanvasTraversal {
 public:
  static void Walk(const Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit);
};

}  // namespace engine
