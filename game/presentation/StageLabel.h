#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// Writes the stage being played ("STAGE 3") into the in-match display.
/// The stage is worked out when the scene loads, so the text is written once
/// the match controller has set it.
class StageLabel : public engine::Behaviour {
 public:
  /// The text that shows the stage.
  engine::Ref<engine::Text> text;
  void Start() override;
};
