#include "engine/render/gl/GlDialect.h"

#include <GL/gl.h>
#include <emscripten.h>

namespace engine {

namespace {
// WebGL's own name for the unmasked renderer string.
constexpr GLenum kUnmaskedRenderer = 0x9246;
}  // namespace

// Shadow lookups need a precision of their own in ES; highp floats keep the
// depth comparisons of the shadow map as exact as on the desktop.
const char* GlDialect::ShaderPreamble() {
  return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

bool GlDialect::IsEs() { return true; }

bool GlDialect::HasTextureSwizzle() { return false; }

std::string GlDialect::RendererName() {
  // Browsers say "WebKit WebGL" for every GPU; the real name (SwiftShader
  // on a machine without one) comes with an extension that is off until asked for.
  const int enabled = EM_ASM_INT({
    return (typeof GLctx !== 'undefined' && GLctx && GLctx.getExtension('WEBGL_debug_renderer_info')) ? 1 : 0;
  });
  const char* name = nullptr;
  if (enabled) name = reinterpret_cast<const char*>(glGetString(kUnmaskedRenderer));
  if (!name) name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine
