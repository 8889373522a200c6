#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

/// How text that is too wide for its rectangle behaves.
enum class HorizontalWrapMode { Wrap, Overflow };

/// A line or block of interface text. The string and colour are plain data
/// that game rules read and write; measuring uses the font's metrics and
/// works headless; the window backend draws the glyphs.
class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  /// Height of an em in canvas units.
  int fontSize = 36;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Multiplies the distance between lines.
  float lineSpacing = 1.0f;
  /// Reads <b>, <i>, <color=…> and <size=…> in the string; off for what a
  /// player types, which shows exactly as typed.
  bool supportRichText = true;
  /// An outline around the glyphs, in canvas units (0 = none).
  float outlineWidth = 0.0f;
  Color outlineColor = Color::black();

  /// Width the text needs on one line per paragraph.
  float preferredWidth() const;
  /// Height the text needs when wrapped to the rectangle's width.
  float preferredHeight() const;
  /// The text laid out in the rectangle, in local units.
  TextLayoutResult LayoutNow(float pixelsPerUnit = 1.0f) const;

  void PopulateMesh(UiMesh& mesh, float alpha) const override;
  const Texture& mainTexture() const override;

 private:
  std::string text_;
};

}  // namespace engine
