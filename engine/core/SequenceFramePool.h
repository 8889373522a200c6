#pragma once

#include <cstddef>

namespace engine {

/// Recycles the coroutine frames of sequences. A bite, a crowd's walk or a
/// gauge's fade starts a fresh sequence many times a match; with the frames
/// kept on free lists by size, starting one allocates nothing once a frame
/// of that size has been used before. Each thread has its own pool, so no
/// lock is taken.
class SequenceFramePool {
 public:
  /// A block of at least size bytes (from the free list of its size class
  /// when one is there).
  static void* Allocate(std::size_t size);
  /// Gives a block back; size is the one it was allocated with.
  static void Free(void* block, std::size_t size) noexcept;

  /// Tops this thread's free list of every size class up to largest bytes
  /// up to count blocks, so that the first sequences of a match find their
  /// frames there.
  static void Prewarm(std::size_t largest, std::size_t count);
  /// Blocks this thread's pool has taken from the heap (never shrinks while
  /// the thread runs): stays flat once the sizes in use have been seen.
  static std::size_t BlocksMade();
  /// Blocks waiting on this thread's free lists.
  static std::size_t BlocksFree();
};

}  // namespace engine
