#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// The line under the start button. Its text is a remote-configuration
/// value ("title_hint"), so the team can change the call to play without a
/// new build; the label follows the value whenever it changes.
class TitleHint : public engine::Behaviour {
 public:
  /// The text shown.
  std::string hint = "tap START to play";
  /// The label it writes (found by name when not set).
  engine::Ref<engine::Text> label;

  void Start() override;
  void Update() override;
};
