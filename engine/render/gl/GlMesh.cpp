// Keeps a GPU copy of each mesh, made the first time it is bound. Bind stores the copy in
// mesh.gpu, replaces it when the context has changed, and uploads again when the mesh's version
// differs from the uploaded one. It leaves the vertex array bound, ready for the caller's draw.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlMesh.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlContext.h"

namespace engine {
namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }  // GL takes buffer offsets as pointers
}  // namespace

GlMesh::~GlMesh() {
  // After a context closes, its object names may belong to new objects, so a stale copy must not
  // delete them.
  if (context_ != GlContext::current() || !vao_) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

int GlMesh::Bind(const Mesh& mesh, unsigned instanceBuffer) {
  auto* gl = dynamic_cast<GlMesh*>(mesh.gpu.get());
  if (!gl || gl->context_ != GlContext::current()) {
    auto fresh = std::make_unique<GlMesh>();
    gl = fresh.get();
    mesh.gpu = std::move(fresh);
    gl->context_ = GlContext::current();
    glGenVertexArrays(1, &gl->vao_);
    glGenBuffers(1, &gl->vbo_);
    glGenBuffers(1, &gl->ibo_);
    glBindVertexArray(gl->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    // Each attribute keeps the buffer bound when its pointer is set: 0 to 3 read vbo_, 4 to 9 read
    // the instance stream.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto istride = static_cast<GLsizei>(sizeof(Instance));
    // Six groups of four floats: matrix columns, tint, rectangle. Group 4, the tint, starts at
    // byte 64.
    for (GLuint i = 0; i < 6; ++i) {
      glEnableVertexAttribArray(4 + i);
      glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, istride, Offset(i * 4 * sizeof(float)));
      glVertexAttribDivisor(4 + i, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ibo_);
    // Without this, a mesh uploaded under an older context would still match its version and the
    // new buffers would stay empty.
    mesh.gpuVersion = 0;
  }
  glBindVertexArray(gl->vao_);
  if (mesh.gpuVersion != mesh.version()) {
    gl->Upload(mesh);
    mesh.gpuVersion = mesh.version();
  }
  return gl->count_;
}

void GlMesh::Upload(const Mesh& mesh) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  count_ = static_cast<int>(mesh.indices.size());
}

}  // namespace engine
