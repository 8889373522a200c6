#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

/// A pressable element. It tints its target graphic by state and raises
/// onClick when pressed and released on it while interactable (its own flag
/// and every enclosing canvas group's).
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  /// Raised on a click.
  Event<> onClick;
  /// Heard on the click of any button, before its own handlers run (the
  /// game's click sound); empty: buttons click silently.
  static inline std::function<void()> clickFeedback;
  /// The graphic tinted by state (default: a graphic on the same object).
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  /// Own flag and every enclosing canvas group allow input.
  bool IsInteractable() const;
  /// True while the pointer holds it down.
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 private:
  void ApplyTint();
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
