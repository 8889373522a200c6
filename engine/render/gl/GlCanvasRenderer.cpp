// Turns canvases and overlay shapes into batched GL triangles. DrawWorldCanvases and DrawScreen
// set the GL state with Begin, gather element meshes through Add and send what is pending with
// Flush. Add flushes by itself when the texture or the clip rectangle changes; code that changes
// other GL state, such as the depth test, has to flush first. The pending vertices, indices,
// texture and scissor are shared by all these steps, and one scratch mesh is refilled for each
// element.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlCanvasRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayLayer.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

const char* const kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uUvScale;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 1.0);
}
)";

const char* const kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }  // GL takes buffer offsets as pointers

// The screen rectangle all masks above an element leave open, or nothing
// when there are no masks.
std::optional<Rect> ClipOf(const std::vector<const RectTransform*>& masks) {
  // No masks means unclipped, which differs from a rectangle of zero size, where nothing shows.
  if (masks.empty()) return std::nullopt;
  // Starts wider than any screen and shrinks with each mask: x ranges 0..100 and 50..200 leave
  // 50..100.
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
  for (const RectTransform* m : masks) {
    // Two opposite corners are sorted per axis, so a mirrored mask still gives a low and a high
    // edge.
    auto c = m->GetWorldCorners();
    x0 = std::max(x0, std::min(c[0].x, c[2].x));
    y0 = std::max(y0, std::min(c[0].y, c[2].y));
    x1 = std::min(x1, std::max(c[0].x, c[2].x));
    y1 = std::min(y1, std::max(c[0].y, c[2].y));
  }
  // Masks that do not meet give size 0, not a negative one: 0..10 and 20..30 end with x0 = 20, x1
  // = 10 and width 0, which DrawCanvas skips.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// The class declares program_ before the locations, so it is built first and can be asked for
// them.
GlCanvasRenderer::GlCanvasRenderer()
    : program_(std::make_unique<GlProgram>(kVertex, kFragment)),
      projLocation_(program_->Uniform("uProj")),
      texLocation_(program_->Uniform("uTex")),
      uvScaleLocation_(program_->Uniform("uUvScale")) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  // The offsets follow GpuVertex: position at byte 0, texture coordinates at 12, colour at 20.
  // Reordering its fields means changing these too.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(5 * sizeof(float)));
  // The vertex array remembers this index buffer binding, so Flush can fill the buffer without
  // binding it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
}

// Makes GL calls, so the context must still be live.
GlCanvasRenderer::~GlCanvasRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void GlCanvasRenderer::Begin(const Matrix4x4& projection) {
  program_->Use();
  glUniformMatrix4fv(projLocation_, 1, GL_FALSE, projection.m.data());
  glUniform1i(texLocation_, 0);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Elements may be tested against the world's depth but never write their own. Both callers turn
  // writing on again, since a depth clear also obeys this mask.
  glDepthMask(GL_FALSE);
  texture_ = nullptr;
  scissor_.reset();
}

void GlCanvasRenderer::Flush() {
  // Also covers the first flush after Begin, when texture_ is still null.
  if (indices_.empty()) return;
  if (scissor_) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(scissor_->x)), static_cast<GLint>(std::floor(scissor_->y)),
              static_cast<GLsizei>(std::ceil(scissor_->width)), static_cast<GLsizei>(std::ceil(scissor_->height)));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  GlTexture::Bind(*texture_, 0);
  glUniform2f(uvScaleLocation_, texture_->uvScale.x, texture_->uvScale.y);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
  // The scissor would also cut later clears and scene drawing, so it does not outlive the batch.
  glDisable(GL_SCISSOR_TEST);
}

// Only a pointer to the texture is kept, so the texture must live until the batch is flushed.
void GlCanvasRenderer::Add(const UiMesh& mesh, const Matrix4x4& toWorld, const Texture& texture,
                           const std::optional<Rect>& scissor) {
  if (mesh.indices.empty()) return;
  // Plain colour samples the atlas's solid corner and joins the text batch.
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  bool plain = &texture == Texture::White().get();
  const Texture* tex = plain ? atlas.texture().get() : &texture;
  bool sameClip = scissor.has_value() == scissor_.has_value() && (!scissor || *scissor == *scissor_);
  if (tex != texture_ || !sameClip) {
    // Has to run before the two assignments, because the pending triangles are drawn with the old
    // texture and scissor.
    Flush();
    texture_ = tex;
    scissor_ = scissor;
  }
  Vector2 solid = atlas.solidUv();
  // Taken after the possible flush, which empties the vertices. With 8 vertices pending, a mesh's
  // index 2 becomes 10.
  auto base = static_cast<uint32_t>(vertices_.size());
  for (const UiVertex& v : mesh.vertices) {
    // Moving points to the world here, not in the shader, lets elements with different matrices
    // share a draw call.
    Vector3 p = toWorld.MultiplyPoint3x4({v.position.x, v.position.y, 0});
    Vector2 uv = plain ? solid : v.uv;
    vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
  }
  for (uint32_t i : mesh.indices) indices_.push_back(base + i);
}

void GlCanvasRenderer::DrawCanvas(const Canvas& canvas, bool clip) {
  CanvasTraversal::Walk(canvas, [&](const GraphicVisit& v) {
    if (v.alpha <= 0.001f) return;
    // The scissor works in window pixels, and only screen canvases have mask corners in that unit.
    std::optional<Rect> scissor = clip ? ClipOf(*v.masks) : std::nullopt;
    if (scissor && (scissor->width <= 0 || scissor->height <= 0)) return;
    scratch_.Clear();
    v.graphic->PopulateMesh(scratch_, v.alpha);
    Add(scratch_, v.graphic->transform().localToWorldMatrix(), v.graphic->mainTexture(), scissor);
  });
}

void GlCanvasRenderer::DrawWorldCanvases(const Camera& camera, const Matrix4x4& viewProjection) {
  bool any = false, onTop = false;
  for (const Canvas* c : Canvas::all()) {
    if (!c->isRootCanvas() || c->renderMode() != RenderMode::WorldSpace || c->eventCamera() != &camera) continue;
    // Canvases in world space share one batch (their vertices are already
    // in the world) until the depth test changes between them.
    if (any && c->drawOnTop != onTop) Flush();
    // Begin waits for the first matching canvas, so a camera without any leaves the GL state
    // untouched.
    if (!any) Begin(viewProjection);
    if (!any || c->drawOnTop != onTop) {
      if (c->drawOnTop) glDisable(GL_DEPTH_TEST);
      else glEnable(GL_DEPTH_TEST);
    }
    any = true;
    onTop = c->drawOnTop;
    DrawCanvas(*c, false);
  }
  Flush();
  if (any) glDepthMask(GL_TRUE);
}

void GlCanvasRenderer::DrawScreen(OverlayLayer& overlay, int width, int height) {
  // Stored before the overlay paints, because it can ask this painter for its size.
  width_ = width;
  height_ = height;
  std::vector<const Canvas*> screen;
  for (const Canvas* c : Canvas::all()) {
    if (c->isRootCanvas() && c->renderMode() == RenderMode::ScreenSpaceOverlay) screen.push_back(c);
  }
  // Stable, so canvases of equal order keep their order in Canvas::all().
  std::stable_sort(screen.begin(), screen.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // One unit is one pixel with the origin at the bottom left, the same space glScissor uses.
  Begin(Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1000.0f, 1000.0f));
  glDisable(GL_DEPTH_TEST);
  for (const Canvas* c : screen) DrawCanvas(*c, true);
  overlay.Paint(*this);
  Flush();
  glDepthMask(GL_TRUE);
}

// Add swaps the white texture for the atlas's solid corner, so filled rectangles can batch with
// text.
void GlCanvasRenderer::FillRect(const Rect& r, const Color& c) { DrawTexture(r, *Texture::White(), c); }

void GlCanvasRenderer::DrawTexture(const Rect& r, const Texture& texture, const Color& c) {
  scratch_.Clear();
  scratch_.AddQuad({{r.xMin(), r.yMin()}, {0, 0}, c}, {{r.xMin(), r.yMax()}, {0, 1}, c},
                   {{r.xMax(), r.yMax()}, {1, 1}, c}, {{r.xMax(), r.yMin()}, {1, 0}, c});
  Add(scratch_, Matrix4x4::identity(), texture, std::nullopt);
}

void GlCanvasRenderer::DrawText(const std::string& text, const Rect& r, float fontSize, const Color& c,
                                TextAnchor alignment, FontStyle style) {
  TextLayoutSettings st;
  st.style = style;
  st.fontSize = fontSize;
  st.alignment = alignment;
  st.rect = r;
  TextLayoutResult layout = TextLayout::Layout(text, st);
  Font& font = Font::Get(style);
  scratch_.Clear();
  GlyphQuad q;
  for (const PlacedGlyph& g : layout.glyphs) {
    // A glyph that yields no quad is left out; the others keep their laid-out places.
    if (!TextLayout::QuadOf(g, {0, 0}, q)) continue;
    const Rect& uv = q.uv;
    scratch_.AddQuad({q.corners[0], {uv.xMin(), uv.yMin()}, c}, {q.corners[1], {uv.xMin(), uv.yMax()}, c},
                     {q.corners[2], {uv.xMax(), uv.yMax()}, c}, {q.corners[3], {uv.xMax(), uv.yMin()}, c});
  }
  Add(scratch_, Matrix4x4::identity(), *font.atlas(), std::nullopt);
}

}  // namespace engine
