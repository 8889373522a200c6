#pragma once

#include <string>

namespace engine {

/// The flavour of GL this build draws with: OpenGL 3.3 core on the desktop,
/// OpenGL ES 3.0 (WebGL 2) in the browser. The renderer writes to what both
/// share; this says the little that differs.
class GlDialect {
 public:
  /// Put before every shader source: its version line and the precisions
  /// the ES dialect asks for.
  static const char* ShaderPreamble();
  /// True for OpenGL ES (the context is asked for as ES 3.0, not 3.3 core).
  static bool IsEs();
  /// True when textures can swizzle their channels (WebGL 2 cannot).
  static bool HasTextureSwizzle();
  /// The name of the driver that draws (a browser's real one where it
  /// tells it, not its masked "WebGL" name). Needs a current context.
  static std::string RendererName();
};

}  // namespace engine
