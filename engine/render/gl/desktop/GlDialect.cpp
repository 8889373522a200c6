/*
 * Answers the dialect questions for desktop GL with constants, except the renderer name, which GL
 * reports only with a current context.
 */
#include "engine/render/gl/GlDialect.h"

#include <GL/gl.h>

namespace engine {

const char* GlDialect::ShaderPreamble() { return "#version 330 core\n"; }

bool GlDialect::IsEs() { return false; }

bool GlDialect::HasTextureSwizzle() { return true; }

std::string GlDialect::RendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine
