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
  /// Bytes and number of allocations so far.
  static std::atomic<size_t>& Bytes();
  static std::atomic<size_t>& Count();
  /// Counted malloc and free: what the global operator new and delete use,
  /// and what a library with its own allocation hook (Bullet) can be given.
  static void* Allocate(size_t size);
  static void Free(void* p);

  /// The tables of call sites a frame's allocations can be kept in, so that
  /// frames of different kinds do not mix in one listing.
  enum class Table { Main, Other };

  /// True when CHOMP_ALLOC_TRACE asks for call sites.
  static bool TraceRequested();
  /// Records call sites of the allocations made from now on (no-op unless
  /// requested) in a scratch table, until KeepSites or DropSites.
  static void SetTracing(bool on);
  /// Moves the sites recorded since the last keep or drop into a table: a
  /// frame is sorted once it has run and its kind is known.
  static void KeepSites(Table table);
  /// Forgets the sites recorded since the last keep or drop.
  static void DropSites();
  /// Prints the call sites of a table seen most often, most frequent first.
  static void PrintTopSites(std::FILE* out, int count, Table table = Table::Main);
};
