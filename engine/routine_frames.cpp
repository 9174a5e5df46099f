#include "engine/routine_frames.hpp"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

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

struct Lists {
  std::mutex lock;
  static constexpr size_t kClasses = RoutineFrames::kLargestClass / RoutineFrames::kGranule;
  // The kept blocks of each class. A list has room for every block of its
  // class ever made, so giving one back never allocates; the blocks are
  // named here rather than linked through themselves, so they stay wholly
  // out of bounds for the sanitizer and reachable for its leak check.
  std::vector<void*> kept[kClasses];
  size_t made[kClasses] = {};  // blocks of each class, in use or kept
  RoutineFrames::Counts counts;
};

// Never destroyed: a routine may still be freed by a static destructor
// after every other static is gone.
Lists& Shared() {
  static Lists* lists = new Lists();
  return *lists;
}

size_t ClassOf(size_t blockSize) { return blockSize / RoutineFrames::kGranule - 1; }

// A kept block is out of bounds for the sanitizer, so a frame used after its
// routine ended is reported even though its memory was not given back.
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

// A new block of the class, counted (under the lock).
void* MakeBlock(Lists& lists, size_t block) {
  void* made = ::operator new(block);
  const size_t c = ClassOf(block);
  ++lists.made[c];
  ++lists.counts.fromHeap;
  std::vector<void*>& kept = lists.kept[c];
  if (kept.capacity() < lists.made[c]) kept.reserve(std::max(lists.made[c], 2 * kept.capacity()));
  return made;
}

}  // namespace

void* RoutineFrames::Allocate(size_t size) {
  const size_t block = BlockSize(size == 0 ? 1 : size);
  Lists& lists = Shared();
  std::lock_guard<std::mutex> guard(lists.lock);
  if (block == 0) {
    void* frame = ::operator new(size);
    ++lists.counts.fromHeap;
    ++lists.counts.inUse;
    return frame;
  }
  std::vector<void*>& kept = lists.kept[ClassOf(block)];
  if (kept.empty()) {
    void* frame = MakeBlock(lists, block);
    ++lists.counts.inUse;
    return frame;
  }
  ++lists.counts.inUse;
  void* frame = kept.back();
  kept.pop_back();
  Unpoison(frame, block);
  --lists.counts.kept;
  ++lists.counts.reused;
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
  Poison(frame, block);
  lists.kept[ClassOf(block)].push_back(frame);  // within the room made with the block
  ++lists.counts.kept;
}

void RoutineFrames::Keep(size_t largestFrame, size_t blocks) {
  Lists& lists = Shared();
  std::lock_guard<std::mutex> guard(lists.lock);
  const size_t largest = BlockSize(largestFrame) != 0 ? BlockSize(largestFrame) : kLargestClass;
  for (size_t block = kGranule; block <= largest; block += kGranule) {
    // Blocks in use count too: only what is short is made.
    while (lists.made[ClassOf(block)] < blocks) {
      void* made = MakeBlock(lists, block);
      Poison(made, block);
      lists.kept[ClassOf(block)].push_back(made);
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
