#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <iterator>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/AsanPoison.h"

namespace engine {
namespace {

// Each block starts with a header that names its size class; it keeps the
// payload 16-byte aligned.
constexpr size_t kHeader = 16;
constexpr size_t kAlign = 16;
constexpr size_t kClasses = 48;
// Larger blocks (big arrays, grown once) go straight to upstream.
constexpr uint32_t kLarge = ~0u;
// Warming, by block size: the many small blocks (tree nodes, pair
// algorithms, manifolds), fewer mid-sized ones (compound algorithms, short
// arrays), a few large ones, and a block or a handful of each size the
// solver's arrays pass through as they double.
struct WarmBand {
  size_t upTo;
  size_t blocks;
};
constexpr WarmBand kWarm[] = {{128, 1024}, {704, 128}, {2752, 32}, {16512, 4}, {65536, 1}};

// Class sizes: 16-byte steps up to 128, then about 25% apart, all multiples of 16.
constexpr std::array<size_t, kClasses> MakeClassSizes() {
  std::array<size_t, kClasses> sizes{};
  size_t size = 16;
  for (size_t i = 0; i < kClasses; ++i) {
    sizes[i] = size;
    const size_t next = size < 128 ? size + 16 : size + size / 4;
    size = (next + kAlign - 1) / kAlign * kAlign;
  }
  return sizes;
}
constexpr std::array<size_t, kClasses> kClassSizes = MakeClassSizes();

struct Header {
  uint32_t sizeClass;
  uint32_t unused[3];
};
static_assert(sizeof(Header) == kHeader);

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
  BulletAllocator::UpstreamAlloc upstreamAlloc = &std::malloc;
  BulletAllocator::UpstreamFree upstreamFree = &std::free;
  size_t upstreamBlocks = 0;
};

Pool& ThePool() {
  // Never destroyed: Bullet objects with static lifetime may free after main.
  static Pool* pool = new Pool;
  return *pool;
}

void* BulletAlloc(size_t size) { return BulletAllocator::Allocate(size); }
void BulletFree(void* p) { BulletAllocator::Free(p); }

// Before main: every Bullet object the program makes comes from the pool.
[[maybe_unused]] const bool gInstalled = (BulletAllocator::Install(), true);

}  // namespace

void BulletAllocator::Install() {
  static std::once_flag once;
  std::call_once(once, [] { btAlignedAllocSetCustom(&BulletAlloc, &BulletFree); });
}

void BulletAllocator::Warm() {
  Install();
  static std::once_flag once;
  std::call_once(once, [] {
    for (size_t size : kClassSizes) {
      const WarmBand* band =
          std::find_if(std::begin(kWarm), std::end(kWarm), [size](const WarmBand& w) { return size <= w.upTo; });
      if (band == std::end(kWarm)) break;
      const size_t n = band->blocks;
      // Taken all at once, then freed: they stay on the class's free list.
      std::vector<void*> blocks(n);
      for (void*& b : blocks) b = Allocate(size);
      for (void* b : blocks) Free(b);
    }
  });
}

void BulletAllocator::SetUpstream(UpstreamAlloc alloc, UpstreamFree free) {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  pool.upstreamAlloc = alloc;
  pool.upstreamFree = free;
}

void* BulletAllocator::Allocate(size_t size) {
  Pool& pool = ThePool();
  const auto it = std::lower_bound(kClassSizes.begin(), kClassSizes.end(), size);
  const bool large = it == kClassSizes.end();
  const auto sizeClass = large ? kLarge : static_cast<uint32_t>(it - kClassSizes.begin());
  std::lock_guard lock(pool.mutex);
  void* raw = nullptr;
  if (!large && pool.free[sizeClass]) {
    FreeBlock* block = pool.free[sizeClass];
    CHOMP_UNPOISON(block + 1, kClassSizes[sizeClass] - sizeof(FreeBlock));
    pool.free[sizeClass] = block->next;
    raw = reinterpret_cast<char*>(block) - kHeader;
  } else {
    raw = pool.upstreamAlloc(kHeader + (large ? size : *it));
    if (!raw) return nullptr;
    ++pool.upstreamBlocks;
  }
  static_cast<Header*>(raw)->sizeClass = sizeClass;
  return static_cast<char*>(raw) + kHeader;
}

void BulletAllocator::Free(void* p) {
  if (!p) return;
  Pool& pool = ThePool();
  void* raw = static_cast<char*>(p) - kHeader;
  const uint32_t sizeClass = static_cast<Header*>(raw)->sizeClass;
  std::lock_guard lock(pool.mutex);
  if (sizeClass == kLarge) {
    pool.upstreamFree(raw);
    return;
  }
  auto* block = static_cast<FreeBlock*>(p);
  block->next = pool.free[sizeClass];
  pool.free[sizeClass] = block;
  // Bullet must not touch a block it gave back; ASan says so if it does.
  // The link stays readable, so the leak checker still finds every block.
  CHOMP_POISON(block + 1, kClassSizes[sizeClass] - sizeof(FreeBlock));
}

size_t BulletAllocator::UpstreamBlocks() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  return pool.upstreamBlocks;
}

}  // namespace engine
