#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "support/VectorAsserts.h"

using namespace engine;

namespace {

struct ShapeCase {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  Vector3 size;
};

class MeshShapes : public ::testing::TestWithParam<int> {};

std::vector<ShapeCase> Shapes() {
  return {{"box", Mesh::Box({2, 3, 4}), {2, 3, 4}},
          {"rounded", Mesh::RoundedBox({2, 1, 1}, 0.2f, 3), {2, 1, 1}},
          {"cylinder", Mesh::Cylinder(0.5f, 2, 16), {1, 2, 1}},
          {"sphere", Mesh::Sphere(1.5f, 16, 10), {3, 3, 3}},
          {"capsule", Mesh::Capsule(0.25f, 2, 12), {0.5f, 2, 0.5f}},
          {"plane", Mesh::Plane(10, 6, 4), {10, 0, 6}},
          {"quad", Mesh::Quad(2, 1), {2, 1, 0}}};
}

}  // namespace

TEST_P(MeshShapes, BoundsMatchTheAskedSize) {
  ShapeCase c = Shapes()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  ExpectNear(c.mesh->bounds().size(), c.size, 2e-3f);
  ExpectNear(c.mesh->bounds().center, Vector3::zero(), 2e-3f);
}

TEST_P(MeshShapes, TrianglesFaceOutwards) {
  // Front faces are counter-clockwise on screen; in our left-handed frame
  // that makes the raw cross product point against the normal. A flipped
  // triangle would vanish under back-face culling.
  ShapeCase c = Shapes()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  const Mesh& m = *c.mesh;
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
    Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
    if (cross.sqrMagnitude() < 1e-12f) continue;  // degenerate at poles
    EXPECT_LT(Vector3::Dot(cross, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, MeshShapes, ::testing::Range(0, 7));

TEST(MeshTest, CombineBakesMatricesColoursAndKeepsMirroredPartsOutward) {
  auto box = Mesh::Box();
  auto combined = Mesh::Combine({{box, Matrix4x4::TRS({5, 0, 0}, Quaternion::identity(), {1, 2, 1}), Color::red()},
                                 {box, Matrix4x4::TRS({-5, 0, 0}, Quaternion::identity(), {-1, 1, 1}), Color::white()}});
  ExpectNear(combined->bounds().min(), {-5.5f, -1, -0.5f});
  ExpectNear(combined->bounds().max(), {5.5f, 1, 0.5f});
  EXPECT_EQ(combined->vertices.front().color, Color::red());
  const Mesh& m = *combined;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
    Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
    EXPECT_LT(Vector3::Dot(cross, a.normal), 0.0f);
  }
}

TEST(MeshTest, MarkChangedMovesTheVersionAndTheBounds) {
  auto m = Mesh::Box();
  uint64_t v = m->version();
  m->vertices[0].position = {10, 0, 0};
  m->MarkChanged();
  EXPECT_GT(m->version(), v);
  EXPECT_FLOAT_EQ(m->bounds().max().x, 10.0f);
}
