#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlFrameTarget.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One triangle over the whole screen, made from the vertex number alone.
const char* const kFilterVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Finds edges by the contrast of a pixel's diagonal neighbours, then blends
// along the edge's direction: two taps near the pixel, two further out, and
// the further ones are kept only when they stay within the local range of
// brightness (else they crossed into another surface). The five reads on
// whole pixels are plain fetches: a software renderer filters a texture
// read at several times the cost of a fetch, and these need no filtering.
// A world drawn smaller than the window is read at each window pixel's
// place in it, and its taps between pixels scale it up smoothly.
const char* const kFilterFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

vec3 At(ivec2 p, ivec2 last) { return texelFetch(uFrame, clamp(p, ivec2(0), last), 0).rgb; }

void main() {
  ivec2 last = textureSize(uFrame, 0) - 1, here = ivec2(vUv * vec2(last + 1));
  vec3 m = texelFetch(uFrame, here, 0).rgb;
  float lNW = Luma(At(here + ivec2(-1, -1), last));
  float lNE = Luma(At(here + ivec2(1, -1), last));
  float lSW = Luma(At(here + ivec2(-1, 1), last));
  float lSE = Luma(At(here + ivec2(1, 1), last));
  float lM = Luma(m);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  // Flat regions keep their own pixel, and leave before the filtered taps:
  // the browser's software renderer skips them for a block of pixels that
  // all leave (about a tenth of its frame; llvmpipe runs them either way).
  if (lMax - lMin < max(0.04, lMax * 0.12)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2((lSW + lSE) - (lNW + lNE), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-6.0), vec2(6.0)) * uTexel;
  vec3 a = 0.5 * (texture(uFrame, vUv - dir * (1.0 / 6.0)).rgb + texture(uFrame, vUv + dir * (1.0 / 6.0)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
  float lB = Luma(b);
  fragColor = vec4(lB < lMin || lB > lMax ? a : b, 1.0);
}
)";

}  // namespace

GlFrameTarget::GlFrameTarget(const EdgeSmoothing& smoothing)
    : smoothing_(smoothing), mode_(smoothing.mode()) {
  if (mode_ == EdgeSmoothing::Mode::Filter) {
    filter_ = std::make_unique<GlProgram>(kFilterVertex, kFilterFragment);
    texelLocation_ = filter_->Uniform("uTexel");
    frameLocation_ = filter_->Uniform("uFrame");
    glGenVertexArrays(1, &vao_);
  }
}

GlFrameTarget::~GlFrameTarget() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlFrameTarget::ok() const { return !filter_ || filter_->ok(); }

void GlFrameTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (mode_ == EdgeSmoothing::Mode::Filter && color_) glDeleteTextures(1, &color_);
  if (mode_ == EdgeSmoothing::Mode::Multisample && color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

void GlFrameTarget::Resize(int width, int height) {
  Release();
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (mode_ == EdgeSmoothing::Mode::Multisample) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, smoothing_.samples(), GL_DEPTH_COMPONENT24, width, height);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, smoothing_.samples(), GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the filter's taps between pixels read two at once.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Drawing straight into the window still shows the game, only rougher.
    Log::Warning("The offscreen frame target is incomplete; the world is drawn without edge smoothing.");
    Release();
    mode_ = EdgeSmoothing::Mode::None;
    return;
  }
  width_ = width;
  height_ = height;
}

void GlFrameTarget::Begin(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  if (mode_ == EdgeSmoothing::Mode::None) return;
  // Only the filter's target is ever smaller than the window.
  const int w = smoothing_.WorldPixels(width), h = smoothing_.WorldPixels(height);
  if (w != width_ || h != height_ || !fbo_) Resize(w, h);
  if (fbo_) glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlFrameTarget::Finish() {
  if (mode_ == EdgeSmoothing::Mode::None || !fbo_) return;
  if (mode_ == EdgeSmoothing::Mode::Multisample) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  filter_->Use();
  glUniform2f(texelLocation_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  glUniform1i(frameLocation_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
