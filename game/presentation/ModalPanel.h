#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

/// Marks a screen panel or dimmer that covers the world: while any is up,
/// the world's own overlays (rival markers, name labels) keep out of the
/// way, and the back key closes the topmost one before it asks to quit.
class ModalPanel : public engine::Behaviour {
 public:
  /// The group that shows and hides the panel (default: the one on this object).
  engine::Ref<engine::CanvasGroup> group;
  /// Higher stands above lower when the back key picks one.
  int order = 0;
  /// What the back key does to this panel; empty when the key must leave it
  /// alone (an end banner that only NEXT moves on from).
  std::function<void()> close;
  /// False for a panel that covers only a strip: the world shows round it,
  /// so its overlays stay.
  bool coversWorld = true;

  /// True while the panel is active and visible.
  bool IsShown() const;

  /// True while any covering panel is up.
  static bool AnyShown();
  /// The shown panel the back key closes first, or null.
  static ModalPanel* TopClosable();

  void Awake() override;
  void OnDestroy() override;
};
