#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// In our left-handed frame a triangle that looks counter-clockwise from the
// front has its raw cross product pointing away from the viewer; orienting
// every triangle by its vertex normals keeps the shape code free of that.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vector3& pa = m.vertices[a].position;
  Vector3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  const Vector3 ab = m.vertices[b].position - pa, ac = m.vertices[c].position - pa;
  Vector3 cross = Vector3::Cross(ab, ac);
  // A grid closing on a point (a sphere's or a capsule's pole) makes triangles
  // with no area: they draw nothing, yet a software renderer sets each one up.
  const float longest = std::max(ab.sqrMagnitude(), ac.sqrMagnitude());
  if (cross.magnitude() <= 1e-6f * longest) return;
  if (Vector3::Dot(cross, n) > 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c) {
  m.vertices.push_back({p, n, uv, c});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A quad facing n around centre, half sizes along u = n x v and v.
void AddFace(Mesh& m, const Vector3& centre, const Vector3& n, const Vector3& v, float hu, float hv, const Color& c) {
  // n and v must be perpendicular unit vectors, or the half sizes come out wrong. Each face gets
  // four vertices of its own, which keeps the edges between faces hard.
  Vector3 u = Vector3::Cross(n, v);
  uint32_t i0 = AddVertex(m, centre - u * hu - v * hv, n, {0, 0}, c);
  uint32_t i1 = AddVertex(m, centre + u * hu - v * hv, n, {1, 0}, c);
  uint32_t i2 = AddVertex(m, centre + u * hu + v * hv, n, {1, 1}, c);
  uint32_t i3 = AddVertex(m, centre - u * hu + v * hv, n, {0, 1}, c);
  AddTriangle(m, i0, i1, i2);
  AddTriangle(m, i0, i2, i3);
}

// Rows of vertices from a surface function at the given parameters (0..1
// along each side), stitched into triangles.
template <class F>
void AddGridAt(Mesh& m, const std::vector<float>& us, const std::vector<float>& vs, F surface) {
  // Taken before any vertex is added, so a grid can join a mesh that already has some, as the six
  // faces of RoundedBox do.
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (float v : vs) {
    for (float u : us) m.vertices.push_back(surface(u, v));
  }
  auto stride = static_cast<uint32_t>(us.size());
  for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(vs.size()); ++r) {
    for (uint32_t c = 0; c + 1 < stride; ++c) {
      // With a stride of 4, row 1 and column 2 give i = base + 6, and the cell's corners are 6, 7,
      // 11 and 10 from base.
      uint32_t i = base + r * stride + c;
      AddTriangle(m, i, i + 1, i + stride + 1);
      AddTriangle(m, i, i + stride + 1, i + stride);
    }
  }
}

std::vector<float> EvenSteps(int count) {
  std::vector<float> steps;
  // Gives count + 1 values, so 2 yields 0, 0.5 and 1. count must be at least 1, as 0 would divide
  // zero by zero.
  for (int i = 0; i <= count; ++i) steps.push_back(static_cast<float>(i) / static_cast<float>(count));
  return steps;
}

// Evenly spaced rows and columns.
template <class F>
void AddGrid(Mesh& m, int columns, int rows, F surface) {
  AddGridAt(m, EvenSteps(columns), EvenSteps(rows), surface);
}

// The steps of an even grid of count cells across a rounded face of half
// size half, whose flat middle reaches to flat: a step inside the flat
// middle with flat neighbours on both sides adds nothing to the shape (the
// surface runs straight through it), so it is left out.
std::vector<float> RoundedSteps(int count, float half, float flat) {
  auto inside = [&](int i) {
    float t = static_cast<float>(i) / static_cast<float>(count) * 2 - 1;
    return std::fabs(t * half) <= flat;
  };
  std::vector<float> steps;
  for (int i = 0; i <= count; ++i) {
    // With count 5, half 1 and flat 0.7 the steps sit at -1, -0.6, -0.2, 0.2, 0.6 and 1. The two
    // at -0.2 and 0.2 have flat neighbours and go, leaving 0, 0.2, 0.8 and 1. Both ends always
    // stay, so the face keeps its full size.
    if (i > 0 && i < count && inside(i - 1) && inside(i) && inside(i + 1)) continue;
    steps.push_back(static_cast<float>(i) / static_cast<float>(count));
  }
  return steps;
}

// For an axis-aligned unit axis this picks the matching component of v; the absolute values keep a
// half size positive when the axis points the negative way.
float Along(const Vector3& axis, const Vector3& v) {
  return std::fabs(axis.x) * v.x + std::fabs(axis.y) * v.y + std::fabs(axis.z) * v.z;
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
  m->name = name;
  m->MarkChanged();
  return m;
}

}  // namespace

Mesh::Mesh() = default;

void Mesh::MarkChanged() {
  if (vertices.empty()) {
    bounds_ = Bounds();
  } else {
    // Starting from the first vertex rather than from zero keeps the origin out of the bounds of a
    // mesh that lies away from it.
    Vector3 mn = vertices[0].position, mx = mn;
    for (const Vertex& v : vertices) {
      mn = Vector3::Min(mn, v.position);
      mx = Vector3::Max(mx, v.position);
    }
    bounds_.SetMinMax(mn, mx);
  }
  ++version_;
}

void Mesh::SetColor(const Color& c) {
  for (Vertex& v : vertices) v.color = c;
  // The bounds stay the same, but the version has to rise for the new colours to count as a
  // change.
  MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size, const Color& color) {
  auto m = std::make_shared<Mesh>();
  Vector3 h = size * 0.5f;
  AddFace(*m, {0, 0, -h.z}, Vector3::back(), Vector3::up(), h.x, h.y, color);
  AddFace(*m, {0, 0, h.z}, Vector3::forward(), Vector3::up(), h.x, h.y, color);
  // On the left and right faces u = n x v runs along z, so the half width is h.z. The top and
  // bottom faces use forward as v, so their half height is h.z.
  AddFace(*m, {-h.x, 0, 0}, Vector3::left(), Vector3::up(), h.z, h.y, color);
  AddFace(*m, {h.x, 0, 0}, Vector3::right(), Vector3::up(), h.z, h.y, color);
  AddFace(*m, {0, h.y, 0}, Vector3::up(), Vector3::forward(), h.x, h.z, color);
  AddFace(*m, {0, -h.y, 0}, Vector3::down(), Vector3::forward(), h.x, h.z, color);
  return Finish(std::move(m), "Box");
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const Vector3& size, float radius, int segments, const Color& color) {
  // Each face of a subdivided cube is pushed onto the rounded shape: points
  // are clamped into the inner box and then set out by the radius.
  auto m = std::make_shared<Mesh>();
  Vector3 h = size * 0.5f;
  // A radius above the smallest half size would make inner negative and hand std::clamp a reversed
  // range. Size (2, 1, 2) with radius 0.8 is cut to 0.5, leaving inner (0.5, 0, 0.5).
  radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  Vector3 inner = h - Vector3::one() * radius;
  int n = std::max(1, segments) * 2 + 1;
  const Vector3 normals[6] = {Vector3::back(), Vector3::forward(), Vector3::left(),
                              Vector3::right(), Vector3::up(),   Vector3::down()};
  for (const Vector3& fn : normals) {
    // v must not be parallel to the face normal, or the cross product for u would be zero.
    Vector3 v = std::fabs(fn.y) > 0.5f ? Vector3::forward() : Vector3::up();
    Vector3 u = Vector3::Cross(fn, v);
    std::vector<float> us = RoundedSteps(n, Along(u, h), Along(u, inner));
    std::vector<float> vs = RoundedSteps(n, Along(v, h), Along(v, inner));
    AddGridAt(*m, us, vs, [&](float a, float b) {
      Vector3 cube = fn + u * (a * 2 - 1) + v * (b * 2 - 1);  // on the unit cube
      Vector3 p = Vector3::Scale(cube, h);
      Vector3 clamped{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                      std::clamp(p.z, -inner.z, inner.z)};
      Vector3 out = (p - clamped).normalized();
      // With radius 0 the point equals its clamped copy and has no outward direction, so the face
      // normal stands in and the shape is a plain box.
      if (out.sqrMagnitude() < 0.5f) out = fn;
      // For size 2 and radius 0.5, the cube corner (1, 1, 1) clamps to (0.5, 0.5, 0.5), its normal
      // is 0.577 on each axis, and the vertex lands at 0.789 on each.
      return Vertex{clamped + out * radius, out, {a, b}, color};
    });
  }
  return Finish(std::move(m), "RoundedBox");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, const Color& color) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  float hh = height * 0.5f;
  // The first and last columns share positions but have u = 0 and u = 1, so the texture wraps once
  // without running backwards in the last cell.
  AddGrid(*m, segments, 1, [&](float a, float b) {
    float ang = a * 2.0f * Mathf::PI;
    Vector3 n{std::cos(ang), 0, std::sin(ang)};
    return Vertex{n * radius + Vector3{0, -hh + b * height, 0}, n, {a, b}, color};
  });
  for (float side : {1.0f, -1.0f}) {
    Vector3 n{0, side, 0};
    // The caps have their own vertices with upright normals; sharing the wall's would shade the
    // rim as if it were round.
    uint32_t centre = AddVertex(*m, {0, hh * side, 0}, n, {0.5f, 0.5f}, color);
    for (int i = 0; i < segments; ++i) {
      float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
      float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2.0f * Mathf::PI;
      uint32_t p0 = AddVertex(*m, {std::cos(a0) * radius, hh * side, std::sin(a0) * radius}, n,
                              {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)}, color);
      uint32_t p1 = AddVertex(*m, {std::cos(a1) * radius, hh * side, std::sin(a1) * radius}, n,
                              {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}, color);
      AddTriangle(*m, centre, p0, p1);
    }
  }
  return Finish(std::move(m), "Cylinder");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings, const Color& color) {
  auto m = std::make_shared<Mesh>();
  // The first and last rows shrink to the poles, so half the triangles there have practically no
  // area.
  AddGrid(*m, std::max(3, segments), std::max(2, rings), [&](float a, float b) {
    float lon = a * 2.0f * Mathf::PI, lat = (b - 0.5f) * Mathf::PI;
    Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    return Vertex{n * radius, n, {a, b}, color};
  });
  return Finish(std::move(m), "Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, const Color& color) {
  auto m = std::make_shared<Mesh>();
  // A height below twice the radius leaves no straight part and gives a sphere of that radius,
  // taller than asked. Radius 0.5 and height 2 give half = 0.5.
  float half = std::max(0.0f, height * 0.5f - radius);
  int rings = 8;
  AddGrid(*m, std::max(3, segments), rings * 2 + 1, [&](float a, float b) {
    // The middle row of quads is the straight part; the rest are the caps.
    float rowsF = static_cast<float>(rings * 2 + 1);
    float row = b * rowsF;
    float lat, offset;
    if (row <= static_cast<float>(rings)) {
      lat = (row / static_cast<float>(rings) - 1.0f) * Mathf::PI * 0.5f;
      offset = -half;
    } else if (row >= static_cast<float>(rings + 1)) {
      lat = (row - static_cast<float>(rings + 1)) / static_cast<float>(rings) * Mathf::PI * 0.5f;
      offset = half;
    } else {
      lat = 0.0f;
      // Row 8 is the lower equator and row 9 the upper. This branch catches b * 17 when rounding
      // puts it between them: just above 8 gives almost -half and just below 9 almost half, so the
      // vertices stay in place.
      offset = -half + (row - static_cast<float>(rings)) * 2.0f * half;
    }
    float lon = a * 2.0f * Mathf::PI;
    Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    return Vertex{n * radius + Vector3{0, offset, 0}, n, {a, b}, color};
  });
  return Finish(std::move(m), "Capsule");
}

std::shared_ptr<Mesh> Mesh::Plane(float sizeX, float sizeZ, int subdivisions, const Color& color) {
  auto m = std::make_shared<Mesh>();
  int n = std::max(1, subdivisions);
  AddGrid(*m, n, n, [&](float a, float b) {
    // All normals point up, so the winding makes the sheet face up only.
    return Vertex{{(a - 0.5f) * sizeX, 0, (b - 0.5f) * sizeZ}, Vector3::up(), {a, b}, color};
  });
  return Finish(std::move(m), "Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height, const Color& color) {
  auto m = std::make_shared<Mesh>();
  // The quad faces -z, towards a viewer who looks along +z.
  AddFace(*m, Vector3::zero(), Vector3::back(), Vector3::up(), width * 0.5f, height * 0.5f, color);
  return Finish(std::move(m), "Quad");
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<MeshPart>& parts) {
  auto m = std::make_shared<Mesh>();
  for (const MeshPart& part : parts) {
    // Parts without a mesh are skipped; if none is left, the result is an empty mesh.
    if (!part.mesh) continue;
    auto base = static_cast<uint32_t>(m->vertices.size());
    for (const Vertex& v : part.mesh->vertices) {
      // Scale in the matrix changes a normal's length, hence the normalising.
      Vector3 n = part.matrix.MultiplyVector(v.normal).normalized();
      m->vertices.push_back({part.matrix.MultiplyPoint3x4(v.position), n, v.uv, v.color * part.color});
    }
    // A mirroring matrix turns the winding around; undo that.
    Vector3 ax = part.matrix.MultiplyVector(Vector3::right()), ay = part.matrix.MultiplyVector(Vector3::up()),
            az = part.matrix.MultiplyVector(Vector3::forward());
    // The triple product of the transformed axes is negative when handedness flips: scale (-1, 1,
    // 1) gives (-1, 0, 0) x (0, 1, 0) = (0, 0, -1), and its dot product with (0, 0, 1) is -1.
    bool mirrored = Vector3::Dot(Vector3::Cross(ax, ay), az) < 0;
    for (size_t i = 0; i + 2 < part.mesh->indices.size(); i += 3) {
      // Part indices count from the part's own first vertex, so base shifts them past the vertices
      // of earlier parts.
      uint32_t a = base + part.mesh->indices[i], b = base + part.mesh->indices[i + 1], c = base + part.mesh->indices[i + 2];
      if (mirrored) std::swap(b, c);
      m->indices.insert(m->indices.end(), {a, b, c});
    }
  }
  return Finish(std::move(m), "Combined");
}

}  // namespace engine
