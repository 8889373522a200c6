#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

/// Small helpers that build interface elements in one line each. Positions
/// are in reference pixels of a 1080 x 1920 canvas, from an anchor point
/// given in 0..1 of the parent.
class UiFactory {
 public:
  /// A screen-space canvas scaled from 1080 x 1920.
  static engine::GameObject* Canvas(const std::string& name, int sortingOrder);
  /// A full-size panel with a canvas group (a "screen").
  static engine::CanvasGroup* Screen(engine::Transform& parent, const std::string& name);
  /// A rectangle placed at anchor + offset with a size.
  static engine::RectTransform* Rect(engine::Transform& parent, const std::string& name,
                                     const engine::Vector2& anchor, const engine::Vector2& offset,
                                     const engine::Vector2& size);
  /// A coloured rectangle; rounded ones are nine-sliced.
  static engine::Image* Panel(engine::Transform& parent, const std::string& name, const engine::Vector2& anchor,
                              const engine::Vector2& offset, const engine::Vector2& size,
                              const engine::Color& color, bool rounded = true);
  /// A text on a backing of its own (a button, a panel).
  static engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text,
                             const engine::Vector2& anchor, const engine::Vector2& offset,
                             const engine::Vector2& size, int fontSize,
                             const engine::Color& color = engine::Color::white(), bool bold = true);
  /// A text drawn straight over the world: it carries a dark outline so it
  /// reads on pale ground and on dark streets alike.
  static engine::Text* WorldLabel(engine::Transform& parent, const std::string& name, const std::string& text,
                                  const engine::Vector2& anchor, const engine::Vector2& offset,
                                  const engine::Vector2& size, int fontSize,
                                  const engine::Color& color = engine::Color::white(), bool bold = true);
  /// Gives a text the outline every text over the world wears, sized to its font.
  static void Outline(engine::Text& text);
  /// The rounded shape of buttons, fields and panels, nine-sliced: its
  /// corners keep their curve at any size.
  static void RoundedShape(engine::Image& image);
  /// A rounded button with a caption.
  static engine::Button* Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                                const engine::Vector2& anchor, const engine::Vector2& offset,
                                const engine::Vector2& size, const engine::Color& color);
  /// The field the player types a name into.
  static engine::InputField* NameField(engine::Transform& parent, const std::string& name,
                                       const engine::Vector2& anchor, const engine::Vector2& offset,
                                       const engine::Vector2& size);
};
