#include "engine/core/SequenceFramePool.h"

#include <array>
#include <new>

#include "engine/core/AsanPoison.h"

namespace engine {
namespace {

// Frames are rounded up to 64 bytes; the biggest ones (rare) go straight to
// the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
  FreeBlock* next;
};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

class Pool {
 public:
  ~Pool() {
    alive_ = false;
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* b = lists_[c]) {
        CHOMP_UNPOISON(b, c * kGranule);
        lists_[c] = b->next;
        ::operator delete(b);
      }
    }
  }

  void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || !alive_) return ::operator new(size);
    if (FreeBlock* b = lists_[c]) {
      CHOMP_UNPOISON(b, c * kGranule);
      lists_[c] = b->next;
      --free_;
      --freeIn_[c];
      return b;
    }
    ++made_;
    return ::operator new(c * kGranule);
  }

  void Free(void* block, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    // After the thread's pool is gone (a frame freed by a static's
    // destructor at exit) the block goes straight back to the heap.
    if (c >= kClasses || !alive_) {
      ::operator delete(block);
      return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists_[c];
    lists_[c] = b;
    ++free_;
    ++freeIn_[c];
    // A frame used after its sequence ended is a bug the sanitizer should see.
    CHOMP_POISON(b, c * kGranule);
  }

  void Prewarm(std::size_t largest, std::size_t count) {
    for (std::size_t c = 1; c < kClasses && c * kGranule <= largest; ++c) {
      while (freeIn_[c] < count) {
        ++made_;
        Free(::operator new(c * kGranule), c * kGranule);
      }
    }
  }

  std::size_t made() const { return made_; }
  std::size_t free() const { return free_; }

 private:
  std::array<FreeBlock*, kClasses> lists_{};
  std::size_t made_ = 0;
  std::size_t free_ = 0;
  std::array<std::size_t, kClasses> freeIn_{};
  bool alive_ = true;
};

Pool& ThreadPool() {
  static thread_local Pool pool;
  return pool;
}

}  // namespace

void* SequenceFramePool::Allocate(std::size_t size) { return ThreadPool().Allocate(size); }

void SequenceFramePool::Free(void* block, std::size_t size) noexcept { ThreadPool().Free(block, size); }

void SequenceFramePool::Prewarm(std::size_t largest, std::size_t count) { ThreadPool().Prewarm(largest, count); }

std::size_t SequenceFramePool::BlocksMade() { return ThreadPool().made(); }

std::size_t SequenceFramePool::BlocksFree() { return ThreadPool().free(); }

}  // namespace engine
