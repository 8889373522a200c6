#include "engine/render/gl/GlDialect.h"

namespace engine {

// Shadow lookups need a precision of their own in ES; highp floats keep the
// depth comparisons of the shadow map as exact as on the desktop.
const char* GlDialect::ShaderPreamble() {
  return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

bool GlDialect::IsEs() { return true; }

bool GlDialect::HasTextureSwizzle() { return false; }

}  // namespace engine
