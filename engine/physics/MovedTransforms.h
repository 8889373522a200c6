#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/TransformWatcher.h"

namespace engine {

class Transform;

/// The transforms a world's colliders and Rigidbodies sit on, each watched
/// once however many of them share it, and which of them moved since the
/// last look. A query after a few crowds were moved then syncs those few,
/// not every body of the city.
class MovedTransforms final : public TransformWatcher {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit MovedTransforms(size_t room);
  ~MovedTransforms();
  MovedTransforms(const MovedTransforms&) = delete;
  MovedTransforms& operator=(const MovedTransforms&) = delete;

  /// One more user of t: its entry, counted as moved. kNone when t is
  /// watched by someone else (then no change of it can be heard; see complete()).
  uint32_t Join(const Transform& t);
  /// One user fewer; the last one ends the watch.
  void Leave(uint32_t entry);
  /// Counts the entry as moved, as if its transform had.
  void Mark(uint32_t entry);
  /// The entries moved since the last Take (each once), and a fresh start
  /// for the next: what moves while they are handled is heard for the next Take.
  const std::vector<uint32_t>& Take();
  /// How many entries moved since the last Take.
  size_t pending() const { return moved_.size(); }
  /// False while some user's transform could not be watched: every change
  /// is heard only when this is true.
  bool complete() const { return unwatched_ == 0; }
  /// A user that Join turned away leaves.
  void LeaveUnwatched() { --unwatched_; }

  void TransformMoved(uint32_t ticket) override { Mark(ticket); }
  void TransformGone(uint32_t ticket) override;

 private:
  struct Entry {
    const Transform* transform = nullptr;
    uint32_t users = 0;
    bool moved = false;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> moved_;
  std::vector<uint32_t> taken_;
  int unwatched_ = 0;
};

}  // namespace engine
