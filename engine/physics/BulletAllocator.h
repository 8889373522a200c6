#pragma once

#include <cstddef>

namespace engine {

/// Bullet's heap, pooled. Bullet allocates and frees small blocks all through
/// a step (pair algorithms and their child arrays, contact manifolds, tree
/// nodes, growing arrays); freed blocks are kept by size class and handed out
/// again, so a step no busier than the ones before it takes nothing from the
/// system heap. It is installed as Bullet's allocator before main runs.
class BulletAllocator {
 public:
  using UpstreamAlloc = void* (*)(size_t);
  using UpstreamFree = void (*)(void*);

  /// Routes Bullet's allocations through the pool (idempotent; done at start-up).
  static void Install();
  /// Fills the pool with what a world's first busy steps ask for (once per
  /// process; about 1.8 MB), so that even the first match allocates nothing in play.
  static void Warm();
  /// Where the pool takes fresh blocks from and gives large ones back
  /// (malloc and free unless a benchmark counts them).
  static void SetUpstream(UpstreamAlloc alloc, UpstreamFree free);
  /// A block of at least size bytes, 16-byte aligned.
  static void* Allocate(size_t size);
  /// Returns a block from Allocate (null is ignored).
  static void Free(void* p);
  /// Blocks taken from upstream so far (pooled and large).
  static size_t UpstreamBlocks();
};

}  // namespace engine
