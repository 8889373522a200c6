#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// Shows the player's score during the match.
class PlayerScoreText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  void Update() override;

 private:
  int shown = -1;
};
