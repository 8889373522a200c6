#pragma once

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Graphic;
class InputModule;

/// Routes the primary pointer to the interface. Each frame, after input is
/// polled, it finds the topmost raycast target under the pointer (screen
/// canvases above world-space ones; within a canvas, later elements above
/// earlier ones), ignoring elements whose canvas groups do not block
/// raycasts, and sends down, up, click (down and up on the same handler),
/// enter, exit and drag to the nearest handler of each event above the hit.
class EventSystem : public EngineModule {
 public:
  /// The running engine's event system, or null.
  static EventSystem* current();

  /// Pixels the pointer must move before a press turns into a drag.
  float pixelDragThreshold = 10.0f;

  /// Every raycast target under a screen point, topmost first.
  std::vector<Graphic*> RaycastAll(const Vector2& screenPoint) const;
  /// The object of the topmost raycast target under a point, or null.
  GameObject* RaycastTopmost(const Vector2& screenPoint) const;
  /// True when the primary pointer is over an interface element.
  bool IsPointerOverGameObject() const { return hovered_.Get() != nullptr; }

  /// The focused object (a text field being edited), or null.
  GameObject* currentSelectedGameObject() const;
  /// Moves the focus; the old one hears OnDeselect.
  void SetSelectedGameObject(GameObject* object);

  void PollInput() override;
  void BeforeSceneUnload() override;
  /// Runs one frame of routing (PollInput does this after input).
  void Process();

 private:
  void RaycastInto(const Vector2& screenPoint, std::vector<Graphic*>& out) const;
  GameObject* PointerHit(const InputModule& in, bool blocked);
  mutable std::vector<Graphic*> topmost_;
  void Press(GameObject* hit, const Vector2& position);
  void Drag(const Vector2& position, const Vector2& delta);
  void Release(GameObject* hit, const Vector2& position);
  void Hover(GameObject* hit, const Vector2& position);

  Ref<GameObject> hovered_;
  Ref<GameObject> enterTarget_;
  Ref<GameObject> press_;
  Ref<GameObject> drag_;
  Ref<GameObject> selected_;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
  // Where the last raycast looked and what it found: a still pointer over an
  // unchanged interface finds the same thing, and the walk is the costly part.
  Vector2 raycastPosition_;
  size_t raycastCanvases_ = 0;
  bool raycastValid_ = false;
  bool raycastBlocked_ = false;
  bool raycastFoundHit_ = false;
  bool pressing_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
};

}  // namespace engine
