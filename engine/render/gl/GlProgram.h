#pragma once

namespace engine {

/// A linked pair of GL shaders. GL-only;
/// made by the window backend. The sources are written to the GLES 3.0
/// subset so the same shaders serve phones.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// True when both shaders compiled and linked.
  bool ok() const { return id_ != 0; }
  void Use() const;
  /// Location of a uniform (-1 when the compiler dropped it). Asks the
  /// driver: look locations up once, when the program is made.
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace engine
