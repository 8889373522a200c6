#include "engine/render/gl/GlDialect.h"

namespace engine {

const char* GlDialect::ShaderPreamble() { return "#version 330 core\n"; }

bool GlDialect::IsEs() { return false; }

bool GlDialect::HasTextureSwizzle() { return true; }

}  // namespace engine
