#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlDialect.h"

namespace engine {
namespace {

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  const char* parts[] = {GlDialect::ShaderPreamble(), source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  return s;
}

// Each status asked for waits for the driver (a round trip to the GPU process
// in a browser): the shaders' own are read only once the link has failed.
void LogCompileErrors(GLuint shader) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return;
  char log[2048];
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  Log::Error(std::string("Shader does not compile: ") + log);
}

}  // namespace

GlProgram::GlProgram(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    LogCompileErrors(v);
    LogCompileErrors(f);
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("Shaders do not link: ") + log);
    glDeleteProgram(p);
    p = 0;
  }
  glDeleteShader(v);
  glDeleteShader(f);
  id_ = p;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::Use() const { glUseProgram(id_); }

// GL silently ignores values set at location -1.
int GlProgram::Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

}  // namespace engine
