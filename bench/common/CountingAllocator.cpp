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

constexpr int kMaxDepth = 20;
constexpr size_t kSites = 8192;

struct Site {
  void* frames[kMaxDepth];
  int depth;
  size_t count;
  size_t bytes;
};

// Fixed storage: recording a site must never allocate.
Site gSites[kSites];
// Only the thread that asked records, so the table needs no lock.
thread_local bool tTracing = false;
thread_local bool tInsideHook = false;

size_t Hash(void* const* frames, int depth) {
  size_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<size_t>(frames[i])) * 1099511628211ull;
  return h;
}

// Not inlined: the frames skipped below are this one and operator new.
__attribute__((noinline)) void Record(size_t size) {
  void* frames[kMaxDepth + 2];
  int depth = backtrace(frames, kMaxDepth + 2) - 2;  // without Record and operator new
  if (depth <= 0) return;
  void** stack = frames + 2;
  for (size_t probe = 0, i = Hash(stack, depth) % kSites; probe < kSites; ++probe, i = (i + 1) % kSites) {
    Site& s = gSites[i];
    if (s.count == 0) {
      std::memcpy(s.frames, stack, sizeof(void*) * static_cast<size_t>(depth));
      s.depth = depth;
    } else if (s.depth != depth || std::memcmp(s.frames, stack, sizeof(void*) * static_cast<size_t>(depth)) != 0) {
      continue;
    }
    ++s.count;
    s.bytes += size;
    return;
  }
}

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

void CountingAllocator::PrintTopSites(std::FILE* out, int count) {
  SetTracing(false);
  std::vector<const Site*> seen;
  for (const Site& s : gSites) {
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

// Replacing the global operators is the one standard way to see every
// allocation; only the benchmark binary does this.
void* operator new(size_t size) {
  CountingAllocator::Bytes().fetch_add(size, std::memory_order_relaxed);
  CountingAllocator::Count().fetch_add(1, std::memory_order_relaxed);
  if (tTracing && !tInsideHook) {
    tInsideHook = true;
    Record(size);
    tInsideHook = false;
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void* operator new[](size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
