#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// The line under the start button. Its text is a remote-configuration
/// value ("title_hint"), so the team can change the call to play without a
/// new build; the label follows the value whenever it changes. A value that
/// is no short line of text (JSON, several lines, a page of it) is not shown:
/// the built-in line stays.
class TitleHint : public engine::Behaviour {
 public:
  /// The line shown when the remote value is not one.
  static constexpr const char* DefaultHint = "tap START to play";
  /// The longest remote line shown, in bytes.
  static constexpr size_t MaxHintLength = 80;

  /// The text asked for (the remote value).
  std::string hint = DefaultHint;
  /// The label it writes (found by name when not set).
  engine::Ref<engine::Text> label;

  void Start() override;
  void Update() override;

  /// True for a text that can stand under the button: one short line of
  /// printable text that is not a JSON object or array.
  static bool IsShowable(const std::string& text);

 private:
  std::string judged_ = DefaultHint;  // the last value checked, so each value is checked once
  bool showable_ = true;
};
