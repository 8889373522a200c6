#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Orvane {
class Skin;
}
class SkinSelector;

/// One entry of the skin screen: the skin's picture on a button, a lock over
/// a skin not yet hatched, a mark on the skin worn.
class SkinItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> thumbnail;
  engine::Ref<engine::Image> skinImage;
  engine::Ref<engine::GameObject> selectedMark;
  engine::Ref<engine::GameObject> lockMark;
  std::shared_ptr<Orvane::Skin> skin;
  /// The screen the clicks go to.
  engine::Ref<SkinSelector> selector;

  /// Shows the skin's picture, lock and selection as they are now.
  void Refresh();
  /// The thumbnail's click: asks the screen to wear the skin.
  void OnClick();
};
