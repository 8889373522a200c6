#pragma once

#include <atomic>
#include <cstddef>

/// Counts the heap allocations of the whole process, so a benchmark can
/// report how many bytes one frame allocates.
class CountingAllocator {
 public:
  static std::atomic<size_t>& Bytes();
  static std::atomic<size_t>& Count();
};
