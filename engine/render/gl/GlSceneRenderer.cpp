#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlSceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatchKey.h"
#include "engine/render/DrawableRenderer.h"
#include "engine/render/EdgeSmoothing.h"
#include "engine/render/Light.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowBox.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlTexture.h"

namespace engine {
namespace {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
layout(location = 9) in vec4 iUv;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec4 vShadow;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(m) * aNormal;
  vUv = aUv * iUv.zw + iUv.xy;
  vColor = aColor * iTint;
  vShadow = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// Built in variants by what a batch needs: a software renderer runs every
// line of a shader for every pixel (a branch only masks), so a surface with
// no picture skips the texture read, one out of the sun's shadow the map
// and an unlit one the light.
const char* const kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in vec4 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform float uShadowStrength;
uniform float uTexel;
out vec4 fragColor;

#ifdef SHADOWED
float Shadow(float ndl) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0008 + 0.002 * (1.0 - ndl);
  float h = 0.5 * uTexel, z = p.z - bias;
#if SHADOW_TAPS == 1
  return texture(uShadowMap, vec3(p.xy, z));
#elif SHADOW_TAPS == 2
  // Two bilinear compares along the diagonal: a soft edge two texels wide.
  return 0.5 * (texture(uShadowMap, vec3(p.xy + vec2(-h, -h), z)) + texture(uShadowMap, vec3(p.xy + vec2(h, h), z)));
#else
  // Four bilinear compares half a texel apart: a soft edge three texels wide.
  float s = texture(uShadowMap, vec3(p.xy + vec2(-h, -h), z)) + texture(uShadowMap, vec3(p.xy + vec2(h, -h), z)) +
            texture(uShadowMap, vec3(p.xy + vec2(-h, h), z)) + texture(uShadowMap, vec3(p.xy + vec2(h, h), z));
  return s * 0.25;
#endif
}
#endif

void main() {
#ifdef TEXTURED
  vec4 base = texture(uTex, vUv) * vColor;
#else
  vec4 base = vColor;
#endif
#ifdef CUT_OUT
  if (base.a < 0.003) discard;
#endif
#ifdef UNLIT
  vec3 color = base.rgb;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float ndl = dot(n, uLightDir);
  // Wrapped light keeps the shaded sides of boxes from going flat.
  float diffuse = clamp(ndl * 0.8 + 0.2, 0.0, 1.0);
  float shadow = 1.0;
#ifdef SHADOWED
  // Where the sun adds nothing, its shadow would not show: no lookup.
  if (diffuse > 0.0) {
    shadow = mix(1.0, Shadow(max(ndl, 0.0)), uShadowStrength);
    shadow = ndl > 0.0 ? shadow : mix(1.0, shadow, 0.5);
  }
#endif
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 color = base.rgb * (ambient + uLightColor * diffuse * shadow);
#endif
  float d = distance(vWorld, uCamPos);
  float fog = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(
precision mediump float;
void main() {}
)";

GlMesh::Instance InstanceOf(const DrawItem& item) {
  GlMesh::Instance in{};
  std::memcpy(in.model, item.model.m.data(), sizeof in.model);
  const Material& m = *item.material;
  Color c = m.color * item.tint;
  in.tint[0] = c.r;
  in.tint[1] = c.g;
  in.tint[2] = c.b;
  in.tint[3] = c.a;
  // The item's rectangle, then the material's tiling and the picture's own
  // scale (a grown atlas), folded into one.
  Vector2 s = m.mainTextureScale, o = m.mainTextureOffset;
  if (m.mainTexture) s = {s.x * m.mainTexture->uvScale.x, s.y * m.mainTexture->uvScale.y};
  // Equals applying tiling and offset after the item's rectangle. With x 0.5, width 0.5, scale 2
  // and offset 0.1, the start is 1.1 and the width 1.0, just as (0.5 + 0.5u) * 2 + 0.1 gives.
  in.uvRect[0] = item.uvRect.x * s.x + o.x;
  in.uvRect[1] = item.uvRect.y * s.y + o.y;
  in.uvRect[2] = item.uvRect.width * s.x;
  in.uvRect[3] = item.uvRect.height * s.y;
  return in;
}

void SetColor3(int location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// Sorts by the same key DrawQueue compares, so equal items end up side by side and share a draw.
bool KeyLess(const DrawItem& a, const DrawItem& b) { return DrawBatchKey::Of(a) < DrawBatchKey::Of(b); }

// A map with about one texel per screen pixel over the view's square: finer
// is not seen, coarser shows steps at the edges. The map reaches a quarter
// further on every side than the square (at the same texel size), so the
// view's focus can wander that far before the map has to move.
constexpr int kMarginEighths = 10;
int MapSizeFor(int width, int height) {
  int side = std::max(width, height), size = 512;
  while (size < side && size < 2048) size *= 2;
  return size * kMarginEighths / 8;
}

// Lowest height shadows fall on: the city's ground.
constexpr float kFloorY = 0.0f;

}  // namespace

// Uniform locations of a lit program, looked up once.
struct GlSceneRenderer::LitUniforms {
  int viewProj, lightViewProj, lightDir, lightColor, sky, ground, camPos, fogColor, fog, shadowStrength, texel, tex,
      shadowMap;
  explicit LitUniforms(GlProgram& p)
      : viewProj(p.Uniform("uViewProj")),
        lightViewProj(p.Uniform("uLightViewProj")),
        lightDir(p.Uniform("uLightDir")),
        lightColor(p.Uniform("uLightColor")),
        sky(p.Uniform("uSky")),
        ground(p.Uniform("uGround")),
        camPos(p.Uniform("uCamPos")),
        fogColor(p.Uniform("uFogColor")),
        fog(p.Uniform("uFog")),
        shadowStrength(p.Uniform("uShadowStrength")),
        texel(p.Uniform("uTexel")),
        tex(p.Uniform("uTex")),
        shadowMap(p.Uniform("uShadowMap")) {}
};

struct GlSceneRenderer::LitProgram {
  GlProgram program;
  LitUniforms uniforms;
  // The frame whose uniforms it holds.
  unsigned frame = 0;
  explicit LitProgram(const std::string& fragment) : program(kLitVertex, fragment.c_str()), uniforms(program) {}
};

// What every lit program of a frame is given, kept for the variants first
// used later in the frame.
struct GlSceneRenderer::LitFrame {
  Matrix4x4 lightViewProj;
  Vector3 toLight, eye;
  Color lightColor;
  float shadowStrength = 0.0f;
};

GlSceneRenderer::GlSceneRenderer(int shadowTaps)
    : shadowTaps_(shadowTaps),
      litFrame_(std::make_unique<LitFrame>()),
      depth_(std::make_unique<GlProgram>(kDepthVertex, kDepthFragment)),
      depthLightViewProj_(depth_->Uniform("uLightViewProj")) {
  // The variant with every part, so a shader that does not build shows at
  // once; the others are built when a frame first needs them, and after the
  // first frame one more a frame, so none is built in the middle of play.
  Lit(kTextured | kShadowed);
  glGenBuffers(1, &instanceBuffer_);
  glGenTextures(1, &shadowTexture_);
  glGenFramebuffers(1, &shadowFbo_);
  glGenTextures(1, &keptTexture_);
  glGenFramebuffers(1, &keptFbo_);
  sampledShadow_ = shadowTexture_;
}

int GlSceneRenderer::ShadowTapsFor(std::string_view rendererName) {
  return EdgeSmoothing::IsSoftwareRenderer(rendererName) ? 2 : 4;
}

GlSceneRenderer::LitProgram& GlSceneRenderer::Lit(unsigned variant) {
  std::unique_ptr<LitProgram>& p = lit_[variant];
  if (!p) {
    std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps_) + "\n";
    if (variant & kCutOut) defines += "#define CUT_OUT 1\n";
    if (variant & kTextured) defines += "#define TEXTURED 1\n";
    if (variant & kShadowed) defines += "#define SHADOWED 1\n";
    if (variant & kUnlit) defines += "#define UNLIT 1\n";
    p = std::make_unique<LitProgram>(defines + kLitFragment);
  }
  return *p;
}

GlSceneRenderer::~GlSceneRenderer() {
  glDeleteFramebuffers(1, &keptFbo_);
  glDeleteTextures(1, &keptTexture_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
}

void GlSceneRenderer::BuildNextVariant() {
  if (allVariantsBuilt_) return;
  for (unsigned v = 0; v < kVariants; ++v) {
    // Unlit surfaces take no shadow: that variant is never asked for.
    if ((v & kUnlit) && (v & kShadowed)) continue;
    if (lit_[v]) continue;
    Lit(v);
    return;
  }
  allVariantsBuilt_ = true;
}

bool GlSceneRenderer::ok() const { return lit_[kTextured | kShadowed]->program.ok() && depth_->ok(); }

namespace {
void MakeDepthMap(unsigned texture, unsigned fbo, int size) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // 16 bits: the compare's bias (8e-4 and up) is fifty steps of it, so no
  // shadow moves, and the map takes half the memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}
}  // namespace

void GlSceneRenderer::SizeShadowMaps(int size) {
  // Made on the first frame that casts, at the size the window asks for.
  if (size == shadowSize_) return;
  shadowSize_ = size;
  MakeDepthMap(shadowTexture_, shadowFbo_, size);
  MakeDepthMap(keptTexture_, keptFbo_, size);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  shadowBox_.reset();
}

void GlSceneRenderer::MoveShadowBox(const Camera& camera, const Light& light, int mapSize) {
  const Vector3 focus = ShadowBox::FocusFor(camera), toward = light.transform().forward();
  const float radius = light.shadowDistance * 0.6f;
  // The view's square stays inside the map while the focus keeps within
  // the margin (less a little for the texel snapping).
  const float margin = radius * (static_cast<float>(kMarginEighths - 8) / 8.0f) * 0.9f;
  const bool holds = shadowBox_ && (focus - boxFocus_).magnitude() <= margin &&
                     (toward - boxLight_).sqrMagnitude() < 1e-8f && std::fabs(radius - boxRadius_) < 1e-3f;
  if (holds) return;
  boxRadius_ = radius;
  shadowBox_.emplace(focus, toward, radius * static_cast<float>(kMarginEighths) / 8.0f, mapSize);
  boxFocus_ = focus;
  boxLight_ = toward;
  staticCache_.Invalidate();
}

void GlSceneRenderer::NoteCaster(DrawableRenderer& r, const DrawList& list, size_t first, const Camera& camera,
                                 const Vector3& lightForward) {
  const std::vector<DrawItem>& items = list.opaque();
  const size_t count = items.size() - first;
  const bool still = staticCache_.Note(r, StaticShadowCache::Signature(items.data() + first, count));
  // What moves is drawn every frame, so only if its shadow can reach the view.
  if (!still && !camera.IsVisible(ShadowBox::ShadowReach(r.bounds(), lightForward, kFloorY))) return;
  std::vector<DrawItem>& to = still ? stillCasters_ : shadowCasters_;
  for (size_t i = first; i < items.size(); ++i) {
    if (items[i].castShadows) to.push_back(items[i]);
  }
}

void GlSceneRenderer::Collect(const Camera& camera, const ShadowBox* shadowBox, const Vector3& lightForward) {
  list_.Clear();
  onTop_.Clear();
  shadowCasters_.clear();
  stillCasters_.clear();
  staticCache_.BeginFrame();
  for (DrawableRenderer* r : DrawableRenderer::all()) {
    if (!r->isActiveAndEnabled()) continue;
    const Bounds b = r->drawBounds();
    bool inView = camera.IsVisible(b);
    // Only what overlaps the shadow box can darken what the map covers.
    bool casts = shadowBox && r->castShadows && shadowBox->Overlaps(b);
    if (!inView && !casts) continue;
    // Out of view things still throw shadows into it.
    DrawList& target = inView ? (r->drawOnTop ? onTop_ : list_) : offscreen_;
    offscreen_.Clear();
    size_t before = target.opaque().size();
    r->CollectDraws(target, camera);
    if (casts) NoteCaster(*r, target, before, camera, lightForward);
  }
}

void GlSceneRenderer::DrawInstances(const Mesh& mesh, const std::vector<GlMesh::Instance>& instances) {
  if (instances.empty()) return;
  // Leaves the mesh's vertex array bound, which the draw below reads, so it must come first.
  int count = GlMesh::Bind(mesh, instanceBuffer_);
  if (count == 0) return;
  // Bind may have left another array buffer bound, and the vertex array does not record this
  // binding, so it is set again before filling.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GlMesh::Instance)),
               instances.data(), GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
  ++drawCalls_;
}

void GlSceneRenderer::DrawCasters(std::vector<DrawItem>& casters) {
  // Depth only: the order inside a mesh's batch does not show.
  std::sort(casters.begin(), casters.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
  for (size_t i = 0; i < casters.size();) {
    scratch_.clear();
    const Mesh* mesh = casters[i].mesh;
    for (; i < casters.size() && casters[i].mesh == mesh; ++i) scratch_.push_back(InstanceOf(casters[i]));
    DrawInstances(*mesh, scratch_);
  }
}

void GlSceneRenderer::ShadowPass(const Matrix4x4& lightVP) {
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  // Closed shapes: the faces towards the sun hold the nearest depth, the
  // others would only be drawn over.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  depth_->Use();
  glUniformMatrix4fv(depthLightViewProj_, 1, GL_FALSE, lightVP.m.data());
  if (staticCache_.NeedsRedraw()) {
    glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(stillCasters_);
    staticCache_.MarkDrawn();
  }
  sampledShadow_ = keptTexture_;
  if (!shadowCasters_.empty()) {
    // The kept depth, then what moves over it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    glBlitFramebuffer(0, 0, shadowSize_, shadowSize_, 0, 0, shadowSize_, shadowSize_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    DrawCasters(shadowCasters_);
    sampledShadow_ = shadowTexture_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

void GlSceneRenderer::SetFrameUniforms(const Light* light, const Matrix4x4& lightVP) {
  LitFrame& f = *litFrame_;
  f.lightViewProj = lightVP;
  f.toLight = light ? -light->transform().forward() : Vector3::up();
  f.lightColor = light ? light->color * light->intensity : Color::black();
  f.shadowStrength = light ? light->shadowStrength : 0.0f;
  ++frame_;
  using_ = nullptr;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sampledShadow_);
}

void GlSceneRenderer::UseLit(LitProgram& p) {
  if (&p == using_) return;
  p.program.Use();
  using_ = &p;
  if (p.frame == frame_) return;
  p.frame = frame_;
  const LitUniforms& u = p.uniforms;
  const LitFrame& f = *litFrame_;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj_.m.data());
  glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, f.lightViewProj.m.data());
  glUniform3f(u.lightDir, f.toLight.x, f.toLight.y, f.toLight.z);
  SetColor3(u.lightColor, f.lightColor);
  SetColor3(u.sky, RenderSettings::ambientSkyColor);
  SetColor3(u.ground, RenderSettings::ambientGroundColor);
  glUniform3f(u.camPos, f.eye.x, f.eye.y, f.eye.z);
  SetColor3(u.fogColor, RenderSettings::fogColor);
  glUniform3f(u.fog, RenderSettings::fogStart, RenderSettings::fogEnd, RenderSettings::fog ? 1.0f : 0.0f);
  glUniform1f(u.shadowStrength, f.shadowStrength);
  glUniform1f(u.texel, 1.0f / static_cast<float>(std::max(1, shadowSize_)));
  glUniform1i(u.tex, 0);
  glUniform1i(u.shadowMap, 1);
}

void GlSceneRenderer::DrawQueue(const std::vector<DrawItem>& items, bool shadowsOn) {
  for (size_t i = 0; i < items.size();) {
    DrawBatchKey key = DrawBatchKey::Of(items[i]);
    scratch_.clear();
    for (; i < items.size() && DrawBatchKey::Of(items[i]) == key; ++i) scratch_.push_back(InstanceOf(items[i]));
    const bool textured = key.texture != Texture::White().get();
    LitProgram& program = Lit((key.cutOut ? kCutOut : 0u) | (textured ? kTextured : 0u) |
                              (key.shadows && shadowsOn ? kShadowed : 0u) | (key.unlit ? kUnlit : 0u));
    if (!program.program.ok()) continue;
    UseLit(program);
    if (key.twoSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (textured) GlTexture::Bind(*key.texture, 0);
    DrawInstances(*key.mesh, scratch_);
  }
}

void GlSceneRenderer::DrawCamera(const Camera& camera, int width, int height, bool clearColor) {
  viewProj_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Light* light = Light::main();
  bool shadows = light && light->shadows != LightShadows::None && light->shadowStrength > 0;
  if (shadows) {
    SizeShadowMaps(MapSizeFor(width, height));
    MoveShadowBox(camera, *light, shadowSize_);
  }
  const Vector3 lightForward = light ? light->transform().forward() : Vector3::down();
  Collect(camera, shadows ? &*shadowBox_ : nullptr, lightForward);
  if (shadows) ShadowPass(shadowBox_->viewProjection());

  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  glViewport(0, 0, width, height);
  const Color& bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(clearColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  litFrame_->eye = camera.transform().position();
  SetFrameUniforms(light, shadows ? shadowBox_->viewProjection() : Matrix4x4());

  // Opaque: grouped so each mesh, texture and shading draws once.
  std::stable_sort(list_.mutableOpaque().begin(), list_.mutableOpaque().end(), KeyLess);
  DrawQueue(list_.opaque(), shadows);

  DrawTransparent(camera, list_, shadows);
  shadowsOn_ = shadows;
}

void GlSceneRenderer::DrawTransparent(const Camera& camera, DrawList& list, bool shadows) {
  // See-through: back to front, neighbours of one kind still batch.
  Vector3 eye = camera.transform().position();
  auto& trans = list.mutableTransparent();
  for (DrawItem& t : trans) {
    if (t.sortDistance <= 0) t.sortDistance = (Vector3{t.model.at(0, 3), t.model.at(1, 3), t.model.at(2, 3)} - eye).sqrMagnitude();
  }
  std::stable_sort(trans.begin(), trans.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.sortDistance > b.sortDistance;
  });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawQueue(trans, shadows);
  glDepthMask(GL_TRUE);
}

void GlSceneRenderer::DrawOnTop(const Camera& camera) {
  if (onTop_.opaque().empty() && onTop_.transparent().empty()) return;
  const bool shadows = shadowsOn_;
  using_ = nullptr;
  // A fresh depth buffer: the marks still hide their own back faces, but
  // nothing of the world in front of them does.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  DrawQueue(onTop_.opaque(), shadows);
  DrawTransparent(camera, onTop_, shadows);
}

}  // namespace engine
