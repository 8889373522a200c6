#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShadowBox.h"
#include "engine/render/StaticShadowCache.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class Camera;
class Light;
class DrawableRenderer;

/// Draws the world for one camera: the sun's shadow map, the opaque queue in
/// instanced batches (one draw per mesh, texture and shading), then the
/// see-through queue back to front. The shadow map stays put while the
/// camera's focus moves inside a margin; what stands still in it is drawn
/// into a kept depth map only when that changes, and each frame starts
/// from a copy of it with only the moving casters whose shadow can reach
/// the view drawn on top. GL-only.
class GlSceneRenderer {
 public:
  /// shadowTaps: bilinear shadow-map compares per pixel (1, 2 or 4); each
  /// costs a software renderer about as much as the rest of the shading.
  explicit GlSceneRenderer(int shadowTaps = 4);
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  /// The shadow taps a driver is given: on a software renderer each one
  /// costs about as much as the rest of a pixel's shading, so two (a soft
  /// edge two texels wide) in place of four.
  static int ShadowTapsFor(std::string_view rendererName);

  bool ok() const;
  /// Builds one lit variant no frame has needed yet (nothing once all are
  /// built): called between frames after the first, so a surface first seen
  /// late in a match does not wait for its shader.
  void BuildNextVariant();
  bool allVariantsBuilt() const { return allVariantsBuilt_; }
  /// The framebuffer the world goes into (0: the window's).
  void SetTarget(unsigned framebuffer) { target_ = framebuffer; }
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
  struct LitProgram;
  struct LitFrame;
  // The lit shader's variants, by what a batch needs.
  static constexpr unsigned kCutOut = 1, kTextured = 2, kShadowed = 4, kUnlit = 8, kVariants = 16;
  LitProgram& Lit(unsigned variant);
  void UseLit(LitProgram& program);
  void Collect(const Camera& camera, const ShadowBox* shadowBox, const Vector3& lightForward);
  void NoteCaster(DrawableRenderer& r, const DrawList& list, size_t first, const Camera& camera, const Vector3& lightForward);
  void SizeShadowMaps(int size);
  void MoveShadowBox(const Camera& camera, const Light& light, int mapSize);
  void ShadowPass(const Matrix4x4& lightVP);
  void DrawCasters(std::vector<DrawItem>& casters);
  void DrawQueue(const std::vector<DrawItem>& items, bool shadowsOn);
  void DrawTransparent(const Camera& camera, DrawList& list, bool shadows);
  void DrawInstances(const Mesh& mesh, const std::vector<GlMesh::Instance>& instances);
  void SetFrameUniforms(const Light* light, const Matrix4x4& lightVP);

  int shadowTaps_;
  std::array<std::unique_ptr<LitProgram>, kVariants> lit_;
  bool allVariantsBuilt_ = false;
  std::unique_ptr<LitFrame> litFrame_;
  // Counts frames, so a variant first used late in one still gets its uniforms.
  unsigned frame_ = 0;
  const LitProgram* using_ = nullptr;
  std::unique_ptr<GlProgram> depth_;
  int depthLightViewProj_ = -1;
  unsigned instanceBuffer_ = 0;
  unsigned target_ = 0;
  // The frame's map (kept depth plus movers) and the kept depth of the still casters.
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  unsigned keptFbo_ = 0, keptTexture_ = 0;
  // What the lit pass samples this frame: the kept map itself when nothing moves.
  unsigned sampledShadow_ = 0;
  // 0 until a frame casts shadows; then sized to the window.
  int shadowSize_ = 0;
  std::optional<ShadowBox> shadowBox_;
  Vector3 boxFocus_;
  Vector3 boxLight_;
  // The reach the box was made for: a view that steps back widens it.
  float boxRadius_ = 0.0f;
  StaticShadowCache staticCache_;
  std::vector<DrawItem> stillCasters_;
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
