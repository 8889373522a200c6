#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"

/// The little spinner on the reward button: it turns while no rewarded video
/// is ready and disappears once one is.
class RewardLoadingIcon : public engine::Behaviour {
 public:
  /// The spinner's picture.
  engine::Ref<engine::Image> image;

  void Start() override;

 private:
  static engine::Sequence Spin(engine::Ref<RewardLoadingIcon> self);
};
