#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Orvane {
class AchievementBase;
}

/// One row of the results list: what the goal asks, how far along it is and
/// the coins it pays.
class AchievementRow : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> description;
  /// Its fill shows the progress.
  engine::Ref<engine::Image> gauge;
  engine::Ref<engine::Text> ratioText;
  /// Left as designed.
  engine::Ref<engine::Image> goldImage;
  engine::Ref<engine::Text> goldText;

  /// Fills the row from a goal. A goal that pays nothing (a bought item)
  /// shows "0" coins.
  void Init(const std::shared_ptr<Orvane::AchievementBase>& ac);
};
