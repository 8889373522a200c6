#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Orvane::Store::Rate {

/// One star of the rate dialog: it passes the pointer's moves on with its
/// index, and pops a little when it lights up.
class RateStar : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerUpHandler {
 public:
  /// The star's image.
  engine::Ref<engine::Image> sprite;
  /// Its position from 0.
  int index = 0;
  engine::Event<int> onPointerDown, onPointerEnter, onPointerExit, onPointerUp;

  /// Lights the star; a star that was dark pops from 1.1 to 1 in half a second when animated.
  void Activate(std::shared_ptr<engine::Sprite> activeSprite, engine::Color color, bool animate = true);
  /// Darkens the star.
  void Deactivate(std::shared_ptr<engine::Sprite> inactiveSprite, engine::Color color);
  /// Sets the image's sprite and colour.
  void SetSprite(std::shared_ptr<engine::Sprite> s, engine::Color color);
  /// True while lit.
  bool IsActive() const { return isActive; }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  bool isActive = false;
  engine::SequenceHandle pop;
};

}  // namespace Orvane::Store::Rate
