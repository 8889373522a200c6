#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>

/// Counts the heap allocations of the whole process, so a benchmark can
/// report how many bytes one frame allocates.
///
/// With CHOMP_ALLOC_TRACE set in the environment it also remembers where
/// the allocations made while tracing is on come from (call stacks, in a
/// fixed table that itself allocates nothing), so that a benchmark can name
/// the places that still allocate per frame.
class CountingAllocator {
 public:
  static std::atomic<size_t>& Bytes();
  static std::atomic<size_t>& Count();

  /// True when CHOMP_ALLOC_TRACE asks for call sites.
  static bool TraceRequested();
  /// Records call sites of the allocations made from now on (no-op unless
  /// requested).
  static void SetTracing(bool on);
  /// Prints the call sites seen most often, most frequent first.
  static void PrintTopSites(std::FILE* out, int count);
};
