// Runs each frame from the cameras to the window and owns the renderers that do it. Draw takes the
// enabled cameras by depth, draws each one's scene and world canvases into the frame target, moves
// that picture into the window and puts the screen canvases on top. Construction needs a current
// GL context. After ReleaseGl, Draw does nothing and ok() is false.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlRenderBackend.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlCanvasRenderer.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlDialect.h"
#include "engine/render/gl/GlFrameTarget.h"
#include "engine/render/gl/GlSceneRenderer.h"

namespace engine {

GlRenderBackend::GlRenderBackend(SizeSource size, int samples, float worldScale) : size_(std::move(size)) {
  // Comes before the renderers are made, so that copies they upload belong to the new context.
  GlContext::Opened();
  const std::string renderer = GlDialect::RendererName();
  const EdgeSmoothing smoothing =
      EdgeSmoothing::For(renderer, samples, worldScale, static_cast<int>(std::thread::hardware_concurrency()));
  Log::Info(smoothing.Describe());
  const int shadowTaps = GlSceneRenderer::ShadowTapsFor(renderer);
  Log::Info("Shadows: " + std::to_string(shadowTaps) + " filtered taps a pixel on " + renderer);
  scene_ = std::make_unique<GlSceneRenderer>(shadowTaps);
  canvas_ = std::make_unique<GlCanvasRenderer>();
  target_ = std::make_unique<GlFrameTarget>(smoothing);
}

GlRenderBackend::~GlRenderBackend() { ReleaseGl(); }

void GlRenderBackend::ReleaseGl() {
  // Makes a second call harmless: the destructor may follow an earlier release, and Closing must
  // not be announced twice.
  if (!scene_ && !canvas_) return;
  scene_.reset();
  canvas_.reset();
  target_.reset();
  // Last, because the destructors above still make GL calls.
  GlContext::Closing();
}

bool GlRenderBackend::ok() const { return scene_ && canvas_ && target_ && scene_->ok() && canvas_->ok() && target_->ok(); }

bool GlRenderBackend::shadersReady() const { return scene_ && scene_->allVariantsBuilt(); }

EdgeSmoothing::Mode GlRenderBackend::edgeSmoothing() const { return target_ ? target_->mode() : EdgeSmoothing::Mode::None; }

void GlRenderBackend::WorldSize(int& width, int& height) const {
  width = target_ ? target_->worldWidth() : 0;
  height = target_ ? target_->worldHeight() : 0;
}

void GlRenderBackend::Draw() {
  if (!scene_ || !canvas_ || !target_) return;
  int w = 1, h = 1;
  size_(w, h);
  scene_->ResetCounters();
  canvas_->ResetCounters();
  // The member list is reused so that its storage survives from frame to frame.
  std::vector<const Camera*>& cameras = cameras_;
  cameras.clear();
  for (const Camera* c : Camera::allCameras()) {
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  }
  // Lower depth draws first, and cameras of equal depth keep their listed order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  target_->Begin(w, h);
  scene_->SetTarget(target_->framebuffer());
  // Without a camera no DrawCamera call runs, so the target is cleared to black here.
  if (cameras.empty()) {
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  bool first = true;
  for (const Camera* cam : cameras) {
    scene_->DrawCamera(*cam, target_->worldWidth(), target_->worldHeight(), first);
    canvas_->DrawWorldCanvases(*cam, scene_->viewProjection());
    scene_->DrawOnTop(*cam);
    first = false;
  }
  // Screen canvases come after this, at the window's full size, even when the world was drawn
  // smaller.
  target_->Finish();
  canvas_->DrawScreen(overlay(), w, h);
  drawCalls_ = scene_->drawCalls() + canvas_->drawCalls();
  // The first frame shows as soon as it can; the shaders it did not need come after it.
  if (++framesDrawn_ > 1) scene_->BuildNextVariant();
}

std::vector<uint8_t> GlRenderBackend::ReadPixels(int& width, int& height) const {
  size_(width, height);
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows are packed without padding, matching the stride used below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; pictures are stored top row first. Turned in
  // place: a second full-screen copy would only add to the peak.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> row(stride);
  // Swaps rows from both ends: for height 5, rows 0 and 4, then 1 and 3, while row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* top = rows.data() + static_cast<size_t>(y) * stride;
    uint8_t* bottom = rows.data() + static_cast<size_t>(height - 1 - y) * stride;
    std::copy_n(top, stride, row.data());
    std::copy_n(bottom, stride, top);
    std::copy_n(row.data(), stride, bottom);
  }
  // Every fourth byte is alpha; setting it to 255 keeps blending leftovers from making the picture
  // see-through.
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  return rows;
}

}  // namespace engine
