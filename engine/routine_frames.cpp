#include "engine/routine_frames.hpp"

#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LANECODE_FRAMES_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANECODE_FRAMES_ASAN 1
#endif
#endif
#if defined(LANECODE_FRAMES_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::mutex lock;
  static constexpr size_t kClasses = RoutineFrames::kLargestClass / RoutineFrames::kGranule;
  FreeBlock* heads[kClasses] = {};
  size_t made[kClasses] = {};  // blocks of each class, in use or kept
  RoutineFrames::Counts counts;
};

// Never destroyed: a routine may still be freed by a static destructor
// after every other static is gone. The kept blocks stay reachable from it.
Lists& Shared() {
  static Lists* lists = new Lists();
  return *lists;
}

size_t ClassOf(size_t blockSize) { return blockSize / RoutineFrames::kGranule - 1; }

// A kept block is out of bounds for the sanitizer, its link included, so a
// frame used after its routine ended is reported even though its memory
// was not given back.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] size_t size) {
#if defined(LANECODE_FRAMES_ASAN)
  ASAN_POISON_MEMORY_REGION(block, size);
#endif
}
void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] size_t size) {
#if defined(LANECODE_FRAMES_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

}  // namespace

void* RoutineFrames::Allocate(size_t size) {
  const size_t block = BlockSize(size == 0 ? 1 : size);
  Lists& lists = Shared();
  if (block != 0) {
    std::lock_guard<std::mutex> guard(lists.lock);
    if (FreeBlock* head = lists.heads[ClassOf(block)]) {
      Unpoison(head, block);
      lists.heads[ClassOf(block)] = head->next;
      --lists.counts.kept;
      ++lists.counts.reused;
      ++lists.counts.inUse;
      return head;
    }
  }
  void* frame = ::operator new(block != 0 ? block : size);
  std::lock_guard<std::mutex> guard(lists.lock);
  if (block != 0) ++lists.made[ClassOf(block)];
  ++lists.counts.fromHeap;
  ++lists.counts.inUse;
  return frame;
}

void RoutineFrames::Release(void* frame, size_t size) noexcept {
  if (!frame) return;
  const size_t block = BlockSize(size == 0 ? 1 : size);
  Lists& lists = Shared();
  std::lock_guard<std::mutex> guard(lists.lock);
  --lists.counts.inUse;
  if (block == 0) {
    ::operator delete(frame, size);
    return;
  }
  FreeBlock* freed = ::new (frame) FreeBlock{lists.heads[ClassOf(block)]};
  lists.heads[ClassOf(block)] = freed;
  Poison(freed, block);
  ++lists.counts.kept;
}

void RoutineFrames::Keep(size_t largestFrame, size_t blocks) {
  Lists& lists = Shared();
  std::lock_guard<std::mutex> guard(lists.lock);
  const size_t largest = BlockSize(largestFrame) != 0 ? BlockSize(largestFrame) : kLargestClass;
  for (size_t block = kGranule; block <= largest; block += kGranule) {
    const size_t c = ClassOf(block);
    for (; lists.made[c] < blocks; ++lists.made[c]) {
      FreeBlock* kept = ::new (::operator new(block)) FreeBlock{lists.heads[c]};
      lists.heads[c] = kept;
      Poison(kept, block);
      ++lists.counts.fromHeap;
      ++lists.counts.kept;
    }
  }
}

RoutineFrames::Counts RoutineFrames::Tally() {
  Lists& lists = Shared();
  std::lock_guard<std::mutex> guard(lists.lock);
  return lists.counts;
}

}  // namespace engine
