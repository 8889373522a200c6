#pragma once

#include <string>
#include <vector>

/// One reading of this process's memory, from /proc (kilobytes).
struct MemorySample {
  /// Resident now, and the most resident so far (the peak).
  long rss = 0, hwm = 0;
  /// Resident pages by kind: private and heap, mapped files (code of the
  /// libraries), shared memory (the X server's image of the window).
  long anon = 0, file = 0, shmem = 0;
  /// Resident pages of mappings whose name holds each of the watched words
  /// ("libLLVM", "[heap]", ...), in the order asked.
  std::vector<long> mapped;
  /// What malloc holds for the program, and what it keeps free in its arenas.
  long heapInUse = 0, heapFree = 0;
  /// Threads of the process (llvmpipe starts its own).
  int threads = 0;

  /// Reads the current figures; `watch` names the mappings to sum.
  static MemorySample Now(const std::vector<std::string>& watch);
};
