#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Glyph pictures into the mesh. A markup colour replaces the fill colour
// but keeps its fading (tint), and never recolours the outline.
void AddGlyphQuads(UiMesh& mesh, const TextLayoutResult& layout, Vector2 offset, const Color& c, bool fill) {
  GlyphQuad q;
  for (const PlacedGlyph& g : layout.glyphs) {
    if (!TextLayout::QuadOf(g, offset, q)) continue;
    Color k = c;
    if (fill && g.color) k = Color(g.color->r, g.color->g, g.color->b, g.color->a * c.a);
    const Rect& uv = q.uv;
    mesh.AddQuad({q.corners[0], {uv.xMin(), uv.yMin()}, k}, {q.corners[1], {uv.xMin(), uv.yMax()}, k},
                 {q.corners[2], {uv.xMax(), uv.yMax()}, k}, {q.corners[3], {uv.xMax(), uv.yMin()}, k});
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
  st.richText = supportRichText;
  if (RectTransform* rt = rectTransform()) st.rect = rt->rect();
  return TextLayout::Layout(text_, st);
}

float Text::preferredWidth() const {
  return TextLayout::Measure(text_, fontStyle, static_cast<float>(fontSize), 0, supportRichText).x;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float w = rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0.0f;
  return TextLayout::Measure(text_, fontStyle, static_cast<float>(fontSize), w, supportRichText).y;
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
  if (outlineWidth > 0.0f) {
    Color oc = outlineColor;
    oc.a *= alpha * color().a * tint().a;
    const float d = outlineWidth, k = 0.7071f * outlineWidth;
    const Vector2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
    for (const Vector2& o : offsets) AddGlyphQuads(mesh, layout, o, oc, false);
  }
  AddGlyphQuads(mesh, layout, {0, 0}, FinalColor(alpha), true);
}

}  // namespace engine
