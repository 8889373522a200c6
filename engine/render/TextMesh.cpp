/*
 * Lays out a string and turns it into one mesh of coloured glyph quads that is drawn with the
 * font's atlas. Setters only store values; CollectDraws calls Rebuild, which makes the mesh anew
 * when a hash of the inputs or the atlas generation has changed. Measuring goes another way:
 * bounds asks size, which keeps its own last layout and touches neither mesh nor material.
 */
#include "engine/render/TextMesh.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {
constexpr float kEmPerFontSize = 0.1f;
// Glyphs are made this many pixels per metre; crisp at phone distances.
constexpr float kPixelsPerMetre = 64.0f;

// Shared by size and Rebuild, so the measured box and the drawn glyphs come from the same layout
// settings.
TextLayoutSettings Settings(const TextMesh& t) {
  TextLayoutSettings st;
  st.style = t.fontStyle;
  st.fontSize = t.fontSize * kEmPerFontSize;
  st.pixelsPerUnit = kPixelsPerMetre;
  st.alignment = t.alignment;
  st.wrap = false;
  st.richText = t.richText;
  return st;
}

void HashIn(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
// The shifts keep equal channels from cancelling out under XOR and make swapped channels count.
size_t HashColor(const Color& c) {
  return std::hash<float>{}(c.r) ^ (std::hash<float>{}(c.g) << 1) ^ (std::hash<float>{}(c.b) << 2) ^
         (std::hash<float>{}(c.a) << 3);
}
}  // namespace

TextMesh::TextMesh() : mesh_(std::make_shared<Mesh>()) {
  castShadows = false;
  receiveShadows = false;
  material_.transparent = true;
  material_.unlit = true;
}

void TextMesh::SetText(std::string value) { text_ = std::move(value); }
void TextMesh::SetColor(const Color& c) { color_ = c; }

Vector2 TextMesh::size() const {
  KeptSize& k = kept_;
  // These five are all that Settings and the text feed into the layout; a new layout input must
  // join this test, or a stale size is returned.
  if (!k.measured || k.text != text_ || k.fontSize != fontSize || k.style != fontStyle || k.alignment != alignment ||
      k.richText != richText) {
    k.measured = true;
    k.text.assign(text_);
    k.fontSize = fontSize;
    k.style = fontStyle;
    k.alignment = alignment;
    k.richText = richText;
    k.size = TextLayout::Layout(text_, Settings(*this)).size;
  }
  return k.size;
}

Bounds TextMesh::bounds() const {
  // The text's box around the alignment point, in world space.
  const Vector2 size = this->size();
  // The alignment's value is read as row * 3 + column: 4 gives column 1 and row 1, so a 2 x 1 text
  // spans x -1 to 1 and y 0.5 to -0.5.
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float x0 = col == 0 ? 0 : col == 1 ? -size.x * 0.5f : -size.x;
  float y1 = row == 0 ? 0 : row == 1 ? size.y * 0.5f : size.y;
  Bounds out(transform().TransformPoint({x0, y1, 0}), Vector3::zero());
  // All four corners are needed, since under a rotation two opposite ones need not span the box.
  out.Encapsulate(transform().TransformPoint({x0 + size.x, y1 - size.y, 0}));
  out.Encapsulate(transform().TransformPoint({x0, y1 - size.y, 0}));
  out.Encapsulate(transform().TransformPoint({x0 + size.x, y1, 0}));
  return out;
}

void TextMesh::Rebuild() {
  Font& font = Font::Get(fontStyle);
  // Whatever shapes the vertices has to enter this hash; a field left out would change without the
  // mesh following.
  size_t h = std::hash<std::string>{}(text_);
  HashIn(h, std::hash<float>{}(fontSize));
  HashIn(h, static_cast<size_t>(alignment) * 31 + static_cast<size_t>(fontStyle));
  HashIn(h, HashColor(color_));
  HashIn(h, enableVertexGradient);
  HashIn(h, richText);
  for (const Color& c : {colorGradient.topLeft, colorGradient.topRight, colorGradient.bottomLeft,
                         colorGradient.bottomRight, outlineColor}) {
    HashIn(h, HashColor(c));
  }
  HashIn(h, std::hash<float>{}(outlineWidth));
  if (h == builtHash_ && builtGeneration_ == font.atlasGeneration()) return;

  TextLayoutResult layout = TextLayout::Layout(text_, Settings(*this));
  Mesh& m = *mesh_;
  m.vertices.clear();
  m.indices.clear();
  // Appends one quad per glyph, shifted by offset, in the fill colours or wholly in the outline
  // colour, which color_ does not multiply.
  auto quads = [&](Vector2 offset, bool fill) {
    GlyphQuad q;
    for (const PlacedGlyph& g : layout.glyphs) {
      if (!TextLayout::QuadOf(g, offset, q)) continue;
      VertexGradient gr = enableVertexGradient ? colorGradient : VertexGradient{};
      // A markup colour replaces the gradient for its glyphs; the outline stays.
      if (g.color) gr = {*g.color, *g.color, *g.color, *g.color};
      Color bl = fill ? gr.bottomLeft * color_ : outlineColor, tl = fill ? gr.topLeft * color_ : outlineColor;
      Color tr = fill ? gr.topRight * color_ : outlineColor, br = fill ? gr.bottomRight * color_ : outlineColor;
      auto base = static_cast<uint32_t>(m.vertices.size());
      Vector3 n = Vector3::back();
      const Rect& uv = q.uv;
      m.vertices.push_back({{q.corners[0].x, q.corners[0].y, 0}, n, {uv.xMin(), uv.yMin()}, bl});
      m.vertices.push_back({{q.corners[1].x, q.corners[1].y, 0}, n, {uv.xMin(), uv.yMax()}, tl});
      m.vertices.push_back({{q.corners[2].x, q.corners[2].y, 0}, n, {uv.xMax(), uv.yMax()}, tr});
      m.vertices.push_back({{q.corners[3].x, q.corners[3].y, 0}, n, {uv.xMax(), uv.yMin()}, br});
      // Two triangles share the diagonal from corner 0 to corner 2; for base 4 the indices are 4,
      // 6, 5 and 4, 7, 6.
      m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
  };
  if (outlineWidth > 0) {
    // With outlineWidth 0.2 and fontSize 10 the em is 1, d is 0.1 and k about 0.071, which puts
    // the diagonal copies at the same distance as the straight ones.
    float d = outlineWidth * fontSize * kEmPerFontSize * 0.5f, k = d * 0.7071f;
    const Vector2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
    for (const Vector2& o : offsets) quads(o, false);
  }
  // The fill goes in after the outline copies, so its triangles come last in the mesh and cover
  // them.
  quads({0, 0}, true);
  m.MarkChanged();
  material_.mainTexture = font.atlas();
  builtHash_ = h;
  builtGeneration_ = font.atlasGeneration();
}

void TextMesh::CollectDraws(DrawList& list, const Camera&) {
  if (text_.empty()) return;
  Rebuild();
  DrawItem item;
  // The item borrows the mesh and material by pointer, so this component must outlive the use of
  // the list.
  item.mesh = mesh_.get();
  item.material = &material_;
  item.model = transform().localToWorldMatrix();
  item.castShadows = false;
  item.receiveShadows = false;
  item.sortingOrder = sortingOrder;
  list.Add(item);
}

}  // namespace engine
