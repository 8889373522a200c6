/*
 * Takes a snapshot of the process's memory from three sources: the status file for totals, smaps
 * for the watched mappings, and the allocator's own statistics. The files are read anew on each
 * call, so samples are independent of each other. Figures end up in kilobytes, apart from the
 * thread count.
 */
#include "render/ProcessMemory.h"

#include <malloc.h>

#include <fstream>
#include <sstream>

namespace {

long Field(const std::string& status, const char* name) {
  const size_t at = status.find(name);
  if (at == std::string::npos) return 0;
  // Callers pass the name with its colon; strtol skips the padding and stops at the unit, so
  // "VmRSS:   2048 kB" gives 2048.
  return std::strtol(status.c_str() + at + std::char_traits<char>::length(name), nullptr, 10);
}

// A mapping's header line starts with its address range ("7f..-7f.. r-xp").
bool IsHeader(const std::string& line) {
  const size_t dash = line.find('-');
  return dash != std::string::npos && dash > 0 && line.find_first_not_of("0123456789abcdef") == dash;
}

void SumMappings(const std::vector<std::string>& watch, std::vector<long>& sums) {
  sums.assign(watch.size(), 0);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  int current = -1;
  while (std::getline(smaps, line)) {
    if (IsHeader(line)) {
      // Forget the previous mapping, or an unwatched one's Rss would be added to its sum.
      current = -1;
      for (size_t i = 0; i < watch.size(); ++i) {
        if (line.find(watch[i]) != std::string::npos) current = static_cast<int>(i);
      }
    } else if (current >= 0 && line.rfind("Rss:", 0) == 0) {
      sums[static_cast<size_t>(current)] += std::strtol(line.c_str() + 4, nullptr, 10);
    }
  }
}

}  // namespace

MemorySample MemorySample::Now(const std::vector<std::string>& watch) {
  std::ifstream in("/proc/self/status");
  std::stringstream text;
  text << in.rdbuf();
  const std::string status = text.str();
  MemorySample s;
  s.rss = Field(status, "VmRSS:");
  s.hwm = Field(status, "VmHWM:");
  s.anon = Field(status, "RssAnon:");
  s.file = Field(status, "RssFile:");
  s.shmem = Field(status, "RssShmem:");
  s.threads = static_cast<int>(Field(status, "Threads:"));
  SumMappings(watch, s.mapped);
  const struct mallinfo2 heap = mallinfo2();
  // mallinfo2 counts bytes, and keeps blocks mapped on their own (hblkhd) apart from those in the
  // arenas.
  s.heapInUse = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
  s.heapFree = static_cast<long>(heap.fordblks / 1024);
  return s;
}
