#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class Camera;
class Light;
class ShadowBox;

/// Draws the world for one camera: the sun's shadow map (only what overlaps
/// its box), the opaque queue in instanced batches (one draw per mesh,
/// texture and shading), then the see-through queue back to front. GL-only.
class GlSceneRenderer {
 public:
  GlSceneRenderer();
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  bool ok() const;
  /// Draws the world as a camera sees it into the default framebuffer; the
  /// first camera of a frame clears the colour, later ones only the depth.
  void DrawCamera(const Camera& camera, int width, int height, bool clearColor);
  /// Draws the renderers marked drawOnTop that DrawCamera collected, over
  /// everything drawn for that camera so far (world canvases included).
  void DrawOnTop(const Camera& camera);
  /// Draw calls since the last reset.
  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }
  /// The view-projection of the last camera drawn.
  const Matrix4x4& viewProjection() const { return viewProj_; }

 private:
  struct LitUniforms;
  void Collect(const Camera& camera, const ShadowBox* shadowBox);
  void SizeShadowMap(int size);
  void ShadowPass(const Matrix4x4& lightVP);
  void DrawQueue(const std::vector<DrawItem>& items, bool shadowsOn);
  void DrawTransparent(const Camera& camera, DrawList& list, bool shadows);
  void DrawInstances(const Mesh& mesh, const std::vector<GlMesh::Instance>& instances);
  void SetFrameUniforms(const Camera& camera, const Light* light, const Matrix4x4& lightVP);

  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> depth_;
  std::unique_ptr<LitUniforms> litUniforms_;
  int depthLightViewProj_ = -1;
  unsigned instanceBuffer_ = 0;
  unsigned shadowFbo_ = 0;
  unsigned shadowTexture_ = 0;
  // 0 until a frame casts shadows; then sized to the window.
  int shadowSize_ = 0;
  DrawList list_;
  DrawList onTop_;
  // What an out-of-view caster draws, kept only for the shadow pass.
  DrawList offscreen_;
  bool shadowsOn_ = false;
  std::vector<DrawItem> shadowCasters_;
  std::vector<GlMesh::Instance> scratch_;
  Matrix4x4 viewProj_;
  int drawCalls_ = 0;
};

}  // namespace engine
