/*
 * Appends shapes to one growing vertex and index list, numbering new indices from the vertex count
 * before insertion.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::AddQuad(const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {bl, tl, tr, br});
  // Both triangles share the bottom-left to top-right diagonal: after 4 existing vertices they are
  // 4, 5, 6 and 4, 6, 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
}

}  // namespace engine
