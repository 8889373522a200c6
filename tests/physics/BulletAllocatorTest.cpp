/*
 * Checks how the pool behind BulletAllocator reuses memory, by putting a counting function in
 * place of its upstream heap. The tests compare that count before and after allocations, and fill
 * blocks with patterns to show that they do not overlap. With AddressSanitizer on, a further test
 * checks that pooled memory is poisoned.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/physics/BulletAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using engine::BulletAllocator;

namespace {

// Counts calls, not bytes.
size_t gTaken = 0;
void* CountedAlloc(size_t size) {
  ++gTaken;
  return std::malloc(size);
}

// Counts what the pool takes from upstream while it lives.
class BulletAllocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTaken = 0;
    BulletAllocator::SetUpstream(&CountedAlloc, &std::free);
  }
  // Counted blocks come from malloc too, so std::free remains the right partner for those the pool
  // still holds.
  void TearDown() override { BulletAllocator::SetUpstream(&std::malloc, &std::free); }
};

TEST_F(BulletAllocatorTest, AFreedBlockIsHandedOutAgainAndBlocksNeverOverlap) {
  for (size_t size : {1u, 16u, 17u, 100u, 560u, 3000u, 70000u}) {
    void* a = BulletAllocator::Allocate(size);
    void* b = BulletAllocator::Allocate(size);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u) << size;
    std::memset(a, 0xA5, size);
    std::memset(b, 0x5A, size);
    // Both blocks are filled before this check, so an overlap would show as 0x5A here.
    EXPECT_EQ(static_cast<unsigned char*>(a)[size - 1], 0xA5) << "b did not write over a";
    BulletAllocator::Free(a);
    const size_t before = gTaken;
    void* again = BulletAllocator::Allocate(size);
    // Sizes that share a free list would already have left other blocks there, so this expects the
    // last one freed to come back first.
    EXPECT_EQ(again, a) << size << " bytes: the freed block comes back";
    EXPECT_EQ(gTaken, before) << "nothing new taken from the heap";
    BulletAllocator::Free(again);
    BulletAllocator::Free(b);
  }
}

TEST_F(BulletAllocatorTest, HugeBlocksGoStraightToTheHeapAndBack) {
  // 4 MiB, which must bypass the pool: two rounds take two upstream blocks.
  constexpr size_t kHuge = 4u << 20;
  void* a = BulletAllocator::Allocate(kHuge);
  EXPECT_EQ(gTaken, 1u);
  std::memset(a, 1, kHuge);
  BulletAllocator::Free(a);
  void* b = BulletAllocator::Allocate(kHuge);
  EXPECT_EQ(gTaken, 2u) << "not kept";
  BulletAllocator::Free(b);
  // Freeing null must do nothing.
  BulletAllocator::Free(nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(BulletAllocatorTest, APooledBlockIsPoisonedUntilHandedOutAgain) {
  void* a = BulletAllocator::Allocate(48);
  EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(a) + 47));
  BulletAllocator::Free(a);
  // The check starts at byte 8; the bytes before it are not covered. Byte 47 is the last of the
  // 48.
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(a) + 8)) << "a use after free would go unseen";
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(a) + 47));
  void* again = BulletAllocator::Allocate(48);
  ASSERT_EQ(again, a);
  EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(again) + 47));
  BulletAllocator::Free(again);
}
#endif

}  // namespace
