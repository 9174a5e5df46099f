#pragma once
// The pooled records behind tween handles; internal to the tween library.
// Game code reaches them only through TweenHandle and TweenSequence.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/handle.hpp"
#include "engine/time.hpp"
#include "engine/tween/catmull_rom_path.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/small_function.hpp"

namespace engine {

using TweenCallback = SmallFunction<void(), 32>;

// How a tween with several loops starts each loop after the first.
enum class LoopType : uint8_t {
  Restart,  // from its start value again
  Yoyo,     // back towards its start value, then forward again (single tweens only)
};

namespace detail {

inline constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
// Two timestamps closer than this are one moment: sums of frame steps drift
// by a few ulps, and an item at 0.2 s must be reached by the step that lands
// on 0.19999999.
inline constexpr float kTimeEpsilon = 1e-5f;
// Durations and times from content: negative, NaN and infinite become 0.
inline float SaneTime(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

template <class T>
using Getter = SmallFunction<T(), 32>;
template <class T>
using Setter = SmallFunction<void(T), 32>;
template <class T>
struct Accessor {
  Setter<T> set;  // first: it is used on every step, the getter only at the start
  Getter<T> get;
};
inline constexpr size_t kAccessorBytes = sizeof(Accessor<float>);

// A start or end value of any tweened type, kept as bytes.
struct TweenValue {
  unsigned char bytes[16] = {};
  template <class T>
  T As() const {
    static_assert(sizeof(T) <= sizeof(bytes) && std::is_trivially_copyable_v<T>, "not a tweenable value");
    T v;
    std::memcpy(static_cast<void*>(&v), bytes, sizeof(T));
    return v;
  }
  template <class T>
  void Set(const T& v) {
    static_assert(sizeof(T) <= sizeof(bytes) && std::is_trivially_copyable_v<T>, "not a tweenable value");
    std::memcpy(bytes, static_cast<const void*>(&v), sizeof(T));
  }
};

// The waypoints of a path tween (slot 0 is left for the value read at the
// start) and the curve built through them when the tween starts.
struct PathSlot {
  std::vector<Vec3> points;
  int resolution = 10;
  CatmullRomPath curve;
};

struct TweenRecord;

// What a value tween does with its type: read the start value, write the
// value at an eased progress, end its accessor.
struct ValueOps {
  void (*capture)(TweenRecord&);  // null when the start value was given at build
  void (*apply)(TweenRecord&, float eased);
  void (*destroy)(TweenRecord&);
};

enum class RecordKind : uint8_t { Tween, Sequence };
enum class RecordState : uint8_t {
  Free,     // in the pool
  Waiting,  // built, not started (first update pending, or in its delay)
  Running,
  Done,  // completed or killed; recycled once the runner is idle
};

// Laid out for the update loop: everything a playing tween touches on a step
// (header, start and end values, setter) fills the first two cache lines.
struct alignas(64) TweenRecord {
  const ValueOps* ops = nullptr;
  float duration = 0;
  float position = 0;  // time within the current loop
  float overshoot = kDefaultOvershoot;
  uint32_t serial = 0;
  int32_t loops = 1;  // -1: endless
  int32_t loopsDone = 0;
  ObjectId target{};
  uint32_t parent = kNoIndex;  // owning sequence
  RecordState state = RecordState::Free;
  RecordKind kind = RecordKind::Tween;
  Clock clock = Clock::Frame;
  Ease ease = Ease::Default;
  LoopType loopType = LoopType::Restart;
  bool paused = false;
  bool started = false;
  bool hasTarget = false;
  bool hasOnUpdate = false;
  bool busy = false;               // its timeline is being played right now
  bool completeRequested = false;  // Complete() arrived while busy
  bool loopFresh = true;           // nothing of the current loop has been played
  TweenValue from{}, to{};
  alignas(void*) unsigned char accessor[kAccessorBytes];  // setter first
  // Read when something happens.
  uint32_t self = kNoIndex;  // own pool index
  float delay = 0;
  float delayElapsed = 0;
  TweenCallback onStart, onUpdate, onComplete, onKill;
  uint32_t firstItem = kNoIndex, lastItem = kNoIndex;
  float lastInsertAt = 0;
  uint32_t pathIndex = kNoIndex;
  PathSlot* path = nullptr;

  template <class T>
  Accessor<T>& AccessorAs() {
    static_assert(sizeof(Accessor<T>) <= kAccessorBytes, "accessor does not fit the record");
    return *std::launder(static_cast<Accessor<T>*>(static_cast<void*>(accessor)));
  }
  template <class T>
  void EmplaceAccessor(Getter<T> get, Setter<T> set) {
    ::new (static_cast<void*>(accessor)) Accessor<T>{std::move(set), std::move(get)};
  }
};
static_assert(offsetof(TweenRecord, accessor) + sizeof(Setter<float>) - sizeof(void*) <= 128,
              "the hot part of a tween record spans more than two cache lines");

// One entry of a sequence's timeline: a child record or a callback, kept in
// a list sorted by start time (ties in the order they were added).
struct SequenceItem {
  float start = 0;
  float length = 0;
  uint32_t next = kNoIndex;
  uint32_t prev = kNoIndex;
  uint32_t child = kNoIndex;  // record index; kNoIndex for a callback
  bool done = false;          // the child has finished within the current loop
  TweenCallback callback;
};

}  // namespace detail
}  // namespace engine
