#include "common/CountingAllocator.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kMaxDepth = 40;
constexpr size_t kSites = 8192;

struct Site {
  void* frames[kMaxDepth];
  int depth;
  size_t count;
  size_t bytes;
};

// Fixed storage: recording a site must never allocate. The first table is
// the scratch one a frame records into; the others are CountingAllocator's
// tables (Main, Other).
Site gSites[3][kSites];
constexpr int kScratch = 0;
// The scratch slots in use, so that keeping or dropping a frame's sites
// touches only those.
size_t gScratchUsed[kSites];
size_t gScratchCount = 0;
// Only the thread that asked records, so the tables need no lock.
thread_local bool tTracing = false;
thread_local bool tInsideHook = false;

size_t Hash(void* const* frames, int depth) {
  size_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<size_t>(frames[i])) * 1099511628211ull;
  return h;
}

// Adds allocations to the slot of their call stack in a table.
void Add(int table, void* const* stack, int depth, size_t count, size_t bytes) {
  Site* sites = gSites[table];
  for (size_t probe = 0, i = Hash(stack, depth) % kSites; probe < kSites; ++probe, i = (i + 1) % kSites) {
    Site& s = sites[i];
    if (s.count == 0) {
      std::memcpy(s.frames, stack, sizeof(void*) * static_cast<size_t>(depth));
      s.depth = depth;
      if (table == kScratch) gScratchUsed[gScratchCount++] = i;
    } else if (s.depth != depth || std::memcmp(s.frames, stack, sizeof(void*) * static_cast<size_t>(depth)) != 0) {
      continue;
    }
    s.count += count;
    s.bytes += bytes;
    return;
  }
}

// Not inlined: the frames skipped below are this one and Allocate.
__attribute__((noinline)) void Record(size_t size) {
  void* frames[kMaxDepth + 2];
  int depth = backtrace(frames, kMaxDepth + 2) - 2;  // without Record and Allocate
  if (depth > 0) Add(kScratch, frames + 2, depth, 1, size);
}

int TableIndex(CountingAllocator::Table table) { return table == CountingAllocator::Table::Main ? 1 : 2; }

std::string Demangled(const char* symbol) {
  // "binary(mangled+0x1f) [0x...]": demangle the part in brackets.
  std::string text = symbol;
  size_t open = text.find('('), plus = text.find('+', open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
  std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  if (status != 0 || !name) return text;
  std::string out = name;
  std::free(name);
  return out.size() > 160 ? out.substr(0, 160) + "..." : out;
}

}  // namespace

std::atomic<size_t>& CountingAllocator::Bytes() {
  static std::atomic<size_t> bytes{0};
  return bytes;
}

std::atomic<size_t>& CountingAllocator::Count() {
  static std::atomic<size_t> count{0};
  return count;
}

bool CountingAllocator::TraceRequested() {
  static const bool requested = std::getenv("CHOMP_ALLOC_TRACE") != nullptr;
  return requested;
}

void CountingAllocator::SetTracing(bool on) { tTracing = on && TraceRequested(); }

void CountingAllocator::KeepSites(Table table) {
  for (size_t k = 0; k < gScratchCount; ++k) {
    const Site& s = gSites[kScratch][gScratchUsed[k]];
    Add(TableIndex(table), s.frames, s.depth, s.count, s.bytes);
  }
  DropSites();
}

void CountingAllocator::DropSites() {
  for (size_t k = 0; k < gScratchCount; ++k) gSites[kScratch][gScratchUsed[k]] = Site{};
  gScratchCount = 0;
}

void CountingAllocator::PrintTopSites(std::FILE* out, int count, Table table) {
  SetTracing(false);
  std::vector<const Site*> seen;
  for (const Site& s : gSites[TableIndex(table)]) {
    if (s.count > 0) seen.push_back(&s);
  }
  std::sort(seen.begin(), seen.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
  if (seen.size() > static_cast<size_t>(count)) seen.resize(static_cast<size_t>(count));
  for (const Site* s : seen) {
    std::fprintf(out, "%zu allocations (%zu bytes each on average) from:\n", s->count, s->bytes / s->count);
    char** symbols = backtrace_symbols(s->frames, s->depth);
    for (int i = 0; symbols && i < s->depth; ++i) {
      const std::string line = Demangled(symbols[i]);
      std::fprintf(out, "    %s\n", line.c_str());
      // What calls the frame is the benchmark's own loop.
      if (line.starts_with("engine::Engine::RunFrame")) break;
    }
    std::free(symbols);
  }
}

__attribute__((noinline)) void* CountingAllocator::Allocate(size_t size) {
  Bytes().fetch_add(size, std::memory_order_relaxed);
  Count().fetch_add(1, std::memory_order_relaxed);
  if (tTracing && !tInsideHook) {
    tInsideHook = true;
    Record(size);
    tInsideHook = false;
  }
  return std::malloc(size ? size : 1);
}

void CountingAllocator::Free(void* p) { std::free(p); }

// Replacing the global operators is the one standard way to see every
// allocation; only the benchmark binary does this.
void* operator new(size_t size) {
  if (void* p = CountingAllocator::Allocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void* operator new[](size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
