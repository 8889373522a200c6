#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void AddGlyphQuads(UiMesh& mesh, const TextLayoutResult& layout, Font& font, Vector2 offset, const Color& c) {
  for (const PlacedGlyph& g : layout.glyphs) {
    if (g.codepoint == ' ') continue;
    const GlyphImage& img = font.Glyph(g.codepoint, layout.bucket);
    if (img.width <= 0) continue;
    float x0 = g.x + img.left * layout.scale + offset.x, y0 = g.baseline + img.bottom * layout.scale + offset.y;
    float x1 = x0 + img.width * layout.scale, y1 = y0 + img.height * layout.scale;
    const Rect& uv = img.uv;
    mesh.AddQuad({{x0, y0}, {uv.xMin(), uv.yMin()}, c}, {{x0, y1}, {uv.xMin(), uv.yMax()}, c},
                 {{x1, y1}, {uv.xMax(), uv.yMax()}, c}, {{x1, y0}, {uv.xMax(), uv.yMin()}, c});
  }
}

}  // namespace

Text::Text() { raycastTarget = false; }

TextLayoutResult Text::LayoutNow(float pixelsPerUnit) const {
  TextLayoutSettings st;
  st.style = fontStyle;
  st.fontSize = static_cast<float>(fontSize);
  st.pixelsPerUnit = pixelsPerUnit;
  st.alignment = alignment;
  st.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  st.lineSpacing = lineSpacing;
  if (RectTransform* rt = rectTransform()) st.rect = rt->rect();
  return TextLayout::Layout(text_, st);
}

float Text::preferredWidth() const {
  return TextLayout::Measure(text_, fontStyle, static_cast<float>(fontSize)).x;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float w = rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0.0f;
  return TextLayout::Measure(text_, fontStyle, static_cast<float>(fontSize), w).y;
}

const Texture& Text::mainTexture() const { return *Font::Get(fontStyle).atlas(); }

void Text::PopulateMesh(UiMesh& mesh, float alpha) const {
  if (text_.empty() || !rectTransform()) return;
  // Glyphs are made at the size they reach on screen: on an overlay canvas a
  // world unit is a pixel; a world-space board gets a fixed, generous size.
  const Canvas* c = canvas();
  bool world = c && c->rootCanvas().renderMode() == RenderMode::WorldSpace;
  float ppu = world ? 2.0f : transform().lossyScale().x;
  TextLayoutResult layout = LayoutNow(ppu);
  Font& font = Font::Get(fontStyle);
  if (outlineWidth > 0.0f) {
    Color oc = outlineColor;
    oc.a *= alpha * color().a * tint().a;
    const float d = outlineWidth, k = 0.7071f * outlineWidth;
    const Vector2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
    for (const Vector2& o : offsets) AddGlyphQuads(mesh, layout, font, o, oc);
  }
  AddGlyphQuads(mesh, layout, font, {0, 0}, FinalColor(alpha));
}

}  // namespace engine
