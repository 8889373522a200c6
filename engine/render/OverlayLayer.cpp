/*
 * Keeps paint functions in insertion order under ids that count up from 1, so a removed id is not
 * handed out again.
 */
#include "engine/render/OverlayLayer.h"

#include <algorithm>

namespace engine {

int OverlayLayer::Add(PaintFunction paint, bool blocks) {
  int id = nextId_++;
  entries_.push_back({id, std::move(paint), blocks});
  return id;
}

void OverlayLayer::Remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool OverlayLayer::blocksInput() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.blocks; });
}

void OverlayLayer::Paint(OverlayPainter& painter) {
  // Copy first: a paint function may remove itself (an ad closing).
  std::vector<PaintFunction> paints;
  // A function removed by an earlier one still runs in this pass; one added meanwhile waits for
  // the next.
  for (const Entry& e : entries_) paints.push_back(e.paint);
  for (auto& p : paints) {
    if (p) p(painter);
  }
}

}  // namespace engine
