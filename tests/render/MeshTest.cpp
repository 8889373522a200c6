/*
 * Checks the geometry of the built-in meshes by walking their vertex and index arrays, without
 * drawing anything. The parameterised tests put each shape from one table through the same size
 * and winding checks. The others cover what a single shape cannot show: combining parts under a
 * mirroring matrix, editing vertices in place, and whether rounded boxes close without spare
 * triangles. The winding checks share one convention: the raw cross product of a triangle's edges
 * must point against its normals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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

// Builds all the meshes afresh on each call, so no test can see another's changes. The test
// parameter is an index into this list.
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

TEST_P(MeshShapes, TrianglesFaceOutwardsAndHaveArea) {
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
    // None without area: a pole's would draw nothing and still be set up.
    const float longest = std::max((b.position - a.position).sqrMagnitude(), (d.position - a.position).sqrMagnitude());
    // The cross product grows with the square of the size, so the limit is scaled by a squared
    // edge length and a small shape is judged like a large one. Corners that all coincide fail
    // too, since 0 is not greater than 0.
    ASSERT_GT(cross.magnitude(), 1e-6f * longest) << "triangle " << i / 3 << " has no area";
    // On curved shapes the three normals differ; their sum is enough because only the sign is
    // read.
    EXPECT_LT(Vector3::Dot(cross, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
  }
}

// The range is half open, 0 to 6, and must grow with the list in Shapes or a new shape goes
// untested.
INSTANTIATE_TEST_SUITE_P(AllShapes, MeshShapes, ::testing::Range(0, 7));

TEST(MeshTest, CombineBakesMatricesColoursAndKeepsMirroredPartsOutward) {
  auto box = Mesh::Box();
  // The second part has a negative x scale, which turns its triangles inside out unless Combine
  // reverses their winding. The bounds below follow from the matrices: x reaches 5 + 0.5 = 5.5 on
  // either side, and y reaches 1 through the first part's doubled height.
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
  // The vertices are written directly, so the mesh has to be told before its version and bounds
  // are read again.
  m->MarkChanged();
  EXPECT_GT(m->version(), v);
  EXPECT_FLOAT_EQ(m->bounds().max().x, 10.0f);
}

TEST(MeshTest, RoundedBoxesAreClosedAndSpendNoTrianglesOnTheirFlatMiddles) {
  // Every edge of a closed surface is shared by exactly two triangles; a
  // row of vertices left out on one face but not its neighbour would leave
  // a crack that shows as a line of background.
  struct Case {
    Vector3 size;
    float radius;
    int segments;
  };
  for (const Case& c : {Case{{2, 1.1f, 4.2f}, 0.3f, 3}, Case{{0.42f, 0.5f, 0.26f}, 0.08f, 1},
                        Case{{1, 1, 1}, 0.5f, 3}, Case{{3, 0.4f, 1}, 0.1f, 2}}) {
    std::shared_ptr<Mesh> m = Mesh::RoundedBox(c.size, c.radius, c.segments);
    // Vertices at one place may be stored several times, with a normal for each face, so they are
    // matched by position rounded to 1e-4 and not by index.
    auto key = [&](uint32_t i) {
      const Vector3& p = m->vertices[i].position;
      return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      for (int e = 0; e < 3; ++e) {
        auto a = key(m->indices[t + e]), b = key(m->indices[t + (e + 1) % 3]);
        // The smaller end goes first so that both neighbours count the same edge whichever way
        // they run along it. Edges shrunk to a point are skipped.
        if (a != b) edges[{std::min(a, b), std::max(a, b)}]++;
      }
    }
    int open = 0;
    // An odd count means some triangle has no partner along that edge.
    for (const auto& [edge, count] : edges) open += count % 2;
    EXPECT_EQ(open, 0) << c.size.x << " x " << c.size.y << " x " << c.size.z;
    int n = c.segments * 2 + 1;
    // Six faces of n by n cells, two triangles each: 3 segments give n = 7 and 588 triangles.
    size_t fullGrid = static_cast<size_t>(6 * n * n * 2);
    if (c.radius >= 0.5f * std::min({c.size.x, c.size.y, c.size.z})) continue;  // all round: nothing flat
    ExpectNear(m->bounds().size(), c.size, 2e-3f);
    if (c.segments > 1) {
      EXPECT_LT(m->indices.size() / 3, fullGrid) << "a flat middle is one quad, not a grid";
    }
  }
}
