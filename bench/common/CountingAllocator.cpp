#include "common/CountingAllocator.h"

#include <cstdlib>
#include <new>

std::atomic<size_t>& CountingAllocator::Bytes() {
  static std::atomic<size_t> bytes{0};
  return bytes;
}

std::atomic<size_t>& CountingAllocator::Count() {
  static std::atomic<size_t> count{0};
  return count;
}

// Replacing the global operators is the one standard way to see every
// allocation; only the benchmark binary does this.
void* operator new(size_t size) {
  CountingAllocator::Bytes().fetch_add(size, std::memory_order_relaxed);
  CountingAllocator::Count().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void* operator new[](size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
