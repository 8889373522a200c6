#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/DrawableRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Colours at the four corners of every glyph (a vertical gradient when the
/// tops match and the bottoms match).
struct VertexGradient {
  Color topLeft = Color::white();
  Color topRight = Color::white();
  Color bottomLeft = Color::white();
  Color bottomRight = Color::white();
};

/// Text standing in the world (level labels over dinosaurs, pop-up scores):
/// glyphs in the object's local x-y plane facing -z, with per-corner
/// colours and an outline. The string, colour and bounds are plain data.
class TextMesh : public DrawableRenderer {
 public:
  TextMesh();

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  /// SetText in the text's own buffer: a text that changes often (a label) allocates nothing once it has been as long.
  void AssignText(std::string_view value) { text_.assign(value); }
  /// Multiplies the gradient.
  const Color& color() const { return color_; }
  void SetColor(const Color& c);
  /// Size of an em: fontSize / 10 metres.
  float fontSize = 10.0f;
  FontStyle fontStyle = FontStyle::Bold;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Glyph corner colours, used when enableVertexGradient is on.
  bool enableVertexGradient = false;
  VertexGradient colorGradient;
  /// Reads <b>, <i>, <color=…> and <size=…> in the string (names carry markup).
  bool richText = true;
  /// Outline thickness as a fraction of the em (0 = none).
  float outlineWidth = 0.0f;
  Color outlineColor = Color::black();

  /// Width and height of the laid-out text in metres.
  Vector2 size() const;

  Bounds bounds() const override;
  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  void Rebuild();
  // The size last laid out and what it was laid out with: labels ask for it
  // every frame, and their words change only now and then.
  struct KeptSize {
    bool measured = false;
    std::string text;
    float fontSize = 0;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    Vector2 size;
  };
  mutable KeptSize kept_;
  std::string text_;
  Color color_ = Color::white();
  std::shared_ptr<Mesh> mesh_;
  Material material_;
  uint64_t builtGeneration_ = 0;
  size_t builtHash_ = 0;
};

}  // namespace engine
