#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// A line or block of interface text. The string and colour are plain data
/// that game rules read and write; the window backend draws them.
class Text : public Behaviour {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  int fontSize = 36;

 private:
  std::string text_;
  Color color_ = Color::white();
};

}  // namespace engine
