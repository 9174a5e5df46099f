#pragma once
// Where routine coroutine frames live. A routine's frame is made when its
// function is called and goes when the routine ends, is stopped or is
// dropped unstarted; a game starts routines all through play (a spawn wave,
// a toast's hide, a lane's hand-over), so the frames come from free lists
// by size class that keep every block they were given back: once the lists
// hold the game's peak of live routines per class, starting a routine
// allocates nothing. Frames larger than the largest class go to the heap.
//
// Any thread may make or free a frame (a frame may be freed on another
// thread than the one that made it); the lists are shared behind a lock,
// which is uncontended in a game that runs its routines on one thread.
#include <cstddef>
#include <cstdint>

namespace engine {

class RoutineFrames {
 public:
  // Blocks come in steps of kGranule bytes, up to kLargestClass.
  static constexpr size_t kGranule = 64;
  static constexpr size_t kLargestClass = 4096;

  static void* Allocate(size_t size);
  // `size` is the size the frame was allocated with.
  static void Release(void* frame, size_t size) noexcept;

  // Makes blocks ahead, so that each class up to `largestFrame` has at
  // least `blocks` of them, in use or kept: the first routines of a kind
  // that shows up only late in play take kept blocks too.
  static void Keep(size_t largestFrame, size_t blocks);

  struct Counts {
    uint64_t fromHeap = 0;  // blocks taken from the heap (large frames included)
    uint64_t reused = 0;    // frames placed in a kept block
    uint64_t inUse = 0;     // frames live now
    uint64_t kept = 0;      // blocks waiting in the free lists
  };
  static Counts Tally();
  // The size class's block size for a frame of this size (0: beyond the classes).
  static constexpr size_t BlockSize(size_t size) {
    return size > kLargestClass ? 0 : (size + kGranule - 1) / kGranule * kGranule;
  }
};

}  // namespace engine
