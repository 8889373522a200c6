#pragma once

#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class RectTransform;

/// Where a canvas is drawn: over the whole screen, or as a flat board in the world.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

/// The root of an interface tree. A screen-space canvas covers the screen
/// (its rectangle is the screen divided by the scale factor, and its world
/// units are pixels from the bottom left); a world-space canvas is placed by
/// its own transform. Needs a RectTransform on its object.
class Canvas : public Behaviour {
 public:
  /// Screen overlay (the default) or a board in the world.
  RenderMode renderMode() const { return renderMode_; }
  /// Switching to world space gives the object back the pose it had
  /// before the canvas fitted it to the screen.
  void SetRenderMode(RenderMode mode);
  /// Among canvases of the same kind, higher draws later and is hit first.
  int sortingOrder = 0;
  /// The camera that sees a world-space canvas (null: the main camera).
  Ref<Camera> worldCamera;
  /// A world-space canvas drawn over the world instead of among it, so what
  /// floats at a wall stays readable.
  bool drawOnTop = false;

  /// Screen pixels per canvas unit (from a CanvasScaler on the object, else 1).
  float scaleFactor() const;
  /// True when no canvas encloses this one.
  bool isRootCanvas() const;
  /// The outermost canvas this one belongs to.
  const Canvas& rootCanvas() const;
  /// The canvas's own rectangle transform (null if the object has a plain one).
  RectTransform* rectTransform() const;
  /// The camera used to see and hit a world-space canvas.
  Camera* eventCamera() const;

  /// Fits a screen-space canvas to the screen now (done each frame anyway).
  void Refresh();
  /// Every enabled canvas, in the order they came up.
  static const std::vector<Canvas*>& all();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static std::vector<Canvas*>& Registry();
  struct Pose {
    Vector3 position, scale;
    Quaternion rotation;
    Vector2 anchorMin, anchorMax, pivot, anchored, size;
  };
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  std::optional<Pose> beforeFit_;
  int fittedWidth_ = -1;
  int fittedHeight_ = -1;
  float fittedScale_ = -1.0f;
};

}  // namespace engine
