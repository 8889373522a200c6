#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

/// One corner of interface geometry, in the element's local units.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

/// The triangles an interface element draws, before its transform.
class UiMesh {
 public:
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;

  /// Adds a quad from corners bottom left, top left, top right, bottom right.
  void AddQuad(const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br);
  /// Adds one triangle.
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  void Clear();
};

}  // namespace engine
