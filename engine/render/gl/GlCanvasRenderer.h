#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Camera;
class Canvas;
class OverlayLayer;

/// Draws canvases and the overlay: every element's triangles go into one
/// stream, cut into a draw call only where the texture or the clipping
/// changes. Plain-colour elements sample the glyph atlas's solid corner, so
/// panels, buttons and their labels share a batch. GL-only.
class GlCanvasRenderer : public OverlayPainter {
 public:
  GlCanvasRenderer();
  ~GlCanvasRenderer() override;
  GlCanvasRenderer(const GlCanvasRenderer&) = delete;
  GlCanvasRenderer& operator=(const GlCanvasRenderer&) = delete;

  bool ok() const { return program_->ok(); }
  /// World-space canvases seen by a camera, depth-tested against the world.
  void DrawWorldCanvases(const Camera& camera, const Matrix4x4& viewProjection);
  /// Screen-space canvases by sorting order, then the overlay layer.
  void DrawScreen(OverlayLayer& overlay, int width, int height);
  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

  // OverlayPainter
  int width() const override { return width_; }
  int height() const override { return height_; }
  void FillRect(const Rect& pixels, const Color& color) override;
  void DrawTexture(const Rect& pixels, const Texture& texture, const Color& color) override;
  void DrawText(const std::string& text, const Rect& pixels, float fontSize, const Color& color,
                TextAnchor alignment, FontStyle style) override;

 private:
  struct GpuVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  void Begin(const Matrix4x4& projection);
  void DrawCanvas(const Canvas& canvas, bool clip);
  void Add(const UiMesh& mesh, const Matrix4x4& toWorld, const Texture& texture, const std::optional<Rect>& scissor);
  void Flush();

  std::unique_ptr<GlProgram> program_;
  int projLocation_ = -1, texLocation_ = -1, uvScaleLocation_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<GpuVertex> vertices_;
  std::vector<uint32_t> indices_;
  const Texture* texture_ = nullptr;
  std::optional<Rect> scissor_;
  UiMesh scratch_;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
