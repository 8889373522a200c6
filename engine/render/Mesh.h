#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuResource.h"

namespace engine {

/// One corner of a mesh: position, normal, texture coordinate and colour.
struct Vertex {
  Vector3 position;
  Vector3 normal{0, 1, 0};
  Vector2 uv;
  Color color = Color::white();
};

class Mesh;

/// A mesh placed into a combined mesh with a matrix and a tint.
struct MeshPart {
  std::shared_ptr<const Mesh> mesh;
  Matrix4x4 matrix;
  Color color = Color::white();
};

/// Triangles with per-vertex colours. All shapes are made here in code; the
/// box is 1 m on a side around the origin unless sized otherwise.
class Mesh {
 public:
  Mesh();

  std::string name;
  std::vector<Vertex> vertices;
  /// Three indices per triangle, counter-clockwise as seen from the front.
  std::vector<uint32_t> indices;

  /// Box in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }
  /// Recomputes the bounds and marks the mesh for upload; call after editing.
  void MarkChanged();
  /// Grows with every change; the backend re-uploads when it moves.
  uint64_t version() const { return version_; }
  /// Sets every vertex colour.
  void SetColor(const Color& c);

  /// A box of the given size.
  static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one(), const Color& color = Color::white());
  /// A box whose edges are rounded with the given radius.
  static std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments = 3,
                                          const Color& color = Color::white());
  /// An upright cylinder standing on its centre.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16,
                                        const Color& color = Color::white());
  /// A sphere around the origin.
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 10,
                                      const Color& color = Color::white());
  /// An upright capsule; height is the full height, ends included.
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12,
                                       const Color& color = Color::white());
  /// A flat ground facing up (+y), size on x and z, subdivided for fog and light.
  static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int subdivisions = 1,
                                     const Color& color = Color::white());
  /// A flat picture facing -z (towards a camera looking along +z).
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f, const Color& color = Color::white());
  /// Bakes several meshes into one, so a whole rig or block draws at once.
  static std::shared_ptr<Mesh> Combine(const std::vector<MeshPart>& parts);

  /// Backend-internal: the uploaded copy and the version it holds.
  mutable std::unique_ptr<GpuResource> gpu;
  mutable uint64_t gpuVersion = 0;

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace engine
