/*
 * Collects the entries marked since the last Take, each listed once. Join gives a transform a
 * numbered entry, shared by counting its users. The last Leave frees that number for reuse.
 */
#include "engine/physics/MovedTransforms.h"

#include "engine/core/Transform.h"

namespace engine {

MovedTransforms::MovedTransforms(size_t room) {
  entries_.reserve(room);
  free_.reserve(room);
  moved_.reserve(room);
  taken_.reserve(room);
}

MovedTransforms::~MovedTransforms() {
  for (const Entry& e : entries_) {
    if (e.transform) e.transform->Unwatch(*this);
  }
}

uint32_t MovedTransforms::Join(const Transform& t) {
  uint32_t entry = kNone;
  if (t.watcher() == this) {
    entry = t.watchTicket();
  } else {
    if (free_.empty()) {
      entries_.emplace_back();
      free_.push_back(static_cast<uint32_t>(entries_.size() - 1));
    }
    entry = free_.back();
    // The number leaves the free list only once Watch accepts, so a refusal loses no entry.
    if (!t.Watch(*this, entry)) {
      ++unwatched_;
      return kNone;
    }
    free_.pop_back();
    entries_[entry].transform = &t;
  }
  ++entries_[entry].users;
  Mark(entry);
  return entry;
}

void MovedTransforms::Leave(uint32_t entry) {
  Entry& e = entries_[entry];
  if (--e.users > 0) return;
  if (e.transform) e.transform->Unwatch(*this);
  e.transform = nullptr;
  // Still on the moved list, perhaps: Take passes over an entry nobody uses.
  free_.push_back(entry);
}

void MovedTransforms::Mark(uint32_t entry) {
  Entry& e = entries_[entry];
  if (e.moved) return;
  e.moved = true;
  moved_.push_back(entry);
}

const std::vector<uint32_t>& MovedTransforms::Take() {
  taken_.swap(moved_);
  moved_.clear();
  // With its flag cleared, an entry marked from here on queues for the next Take.
  for (uint32_t entry : taken_) entries_[entry].moved = false;
  return taken_;
}

// The number stays taken until its users leave; null keeps Leave and the destructor from calling
// Unwatch.
void MovedTransforms::TransformGone(uint32_t ticket) { entries_[ticket].transform = nullptr; }

}  // namespace engine
