#pragma once
// The tween runner: the engine system that owns every tween and sequence and
// advances them on their clocks. Fixed-clock tweens advance in the fixed step
// (after the components' FixedUpdate), frame and unscaled-frame tweens at the
// end of the frame (after LateUpdate). Tests drive time by hand with Update.
//
// A tween starts playing by itself at the first update of its clock after it
// was built (never inside the call that built it); that update reads its
// start values (after its delay) and already advances it by the update's
// step. Records are pooled: once the pools have grown to the game's peak,
// starting a tween allocates nothing.
//
// Changes while the runner iterates (a callback that builds, kills or
// completes tweens) are safe and defined:
// - a tween built during an update first runs at the next update of its clock;
// - a killed or completed tween is not touched again, even later in the same pass;
// - Complete() or Kill(true) on a tween whose own callback is running takes
//   effect as soon as that callback returns (the rest of its timeline runs
//   through to the end); Kill() stops it at once;
// - records are recycled only when the outermost update or control call
//   returns, so a callback may end its own tween.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/loop.hpp"
#include "engine/tween/stable_pool.hpp"
#include "engine/tween/tween_id.hpp"
#include "engine/tween/tween_record.hpp"

namespace engine {

class TweenRunner final : public System {
 public:
  // reserve: records (tweens and sequences) made ready up front.
  explicit TweenRunner(uint32_t reserve = 256);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The runner that builders and handles act on: the last one constructed
  // (or made current); null when none exists.
  static TweenRunner* Current();
  void MakeCurrent();

  void OnFixedStep() override { Update(Clock::Fixed, Time::FixedDeltaTime()); }
  void OnFrameEnd() override;
  // Advances every playing tween on the clock by seconds (negative: 0).
  void Update(Clock clock, float seconds);

  // Ends every tween and sequence that exists now (completing them with their
  // callbacks, or killing them); used when a scene is reloaded.
  void KillAll(bool complete = false);
  // Tweens and sequences built and not yet finished, children included.
  size_t LiveCount() const { return live_; }

  // The backend of TweenHandle, TweenSequence and the Tweens:: builders.
  TweenId Create(detail::RecordKind kind);
  detail::TweenRecord* Resolve(TweenId id);
  detail::PathSlot& AttachPath(detail::TweenRecord& record);
  bool IsPlaying(TweenId id);
  void SetPaused(TweenId id, bool paused);
  void TogglePause(TweenId id);
  void Complete(TweenId id);
  void Kill(TweenId id, bool complete);
  void AddChild(TweenId sequence, TweenId child, float at);
  void AddCallback(TweenId sequence, float at, TweenCallback callback);
  void AppendInterval(TweenId sequence, float seconds);
  void PrependInterval(TweenId sequence, float seconds);

 private:
  // Records never move, so a list entry keeps the record's address; the
  // serial tells whether it still holds the tween that was listed.
  struct Entry {
    detail::TweenRecord* record;
    uint32_t serial;
  };
  // Keeps records from being recycled while tween code or its callbacks run.
  struct Busy {
    explicit Busy(TweenRunner& r) : runner(r) { ++runner.depth_; }
    ~Busy() {
      if (--runner.depth_ == 0) runner.Flush();
    }
    TweenRunner& runner;
  };

  detail::TweenRecord* Playing(Entry e);
  detail::TweenRecord* Root(TweenId id);
  detail::TweenRecord* SequenceForBuilding(TweenId id);
  void Admit(Clock clock);

  // The common case inline: a playing tween that neither starts, ends nor
  // loops in this step, with no callback to run. False: take Advance.
  bool StepPlaying(detail::TweenRecord& r, Clock clock, float dt) {
    if (r.state != detail::RecordState::Running || r.kind != detail::RecordKind::Tween || r.clock != clock ||
        r.parent != detail::kNoIndex || r.paused || r.hasOnUpdate || r.busy)
      return false;
    float position = r.position + dt;
    if (position + detail::kTimeEpsilon >= r.duration || !TargetAlive(r)) return false;
    r.position = position;
    float p = position / r.duration;
    if (r.loopType == LoopType::Yoyo && (r.loopsDone & 1)) p = 1 - p;
    r.ops->apply(r, EvaluateEase(r.ease, p, r.overshoot));
    return true;
  }

  // Playback (tween_playback.cpp).
  void Advance(detail::TweenRecord& r, float dt);
  void Start(detail::TweenRecord& r);
  void AdvanceTween(detail::TweenRecord& r, float dt);
  void AdvanceSequence(detail::TweenRecord& r, float dt);
  bool ApplyTween(detail::TweenRecord& r, float position);
  bool PlayPass(detail::TweenRecord& sequence, detail::TweenRecord& root, float from, float to);
  void PlayChild(detail::SequenceItem& item, detail::TweenRecord& root, float to);
  void Rewind(detail::TweenRecord& sequence);
  void CompleteNow(detail::TweenRecord& r);
  void JumpToEnd(detail::TweenRecord& r);
  void Finish(detail::TweenRecord& r);
  void End(detail::TweenRecord& r, bool runOnKill);
  void FireUpdate(detail::TweenRecord& r) {
    if (r.hasOnUpdate) r.onUpdate();
  }
  static bool TargetAlive(const detail::TweenRecord& r) { return !r.hasTarget || ObjectRegistry::Resolve(r.target); }

  void Flush();
  void Recycle(uint32_t index);
  void InsertItem(detail::TweenRecord& sequence, float start, float length, uint32_t child, TweenCallback callback);

  StablePool<detail::TweenRecord> records_;
  StablePool<detail::SequenceItem> items_;
  StablePool<detail::PathSlot, 32> paths_;
  std::vector<Entry> active_[3];  // per Clock, in the order the tweens started
  std::vector<Entry> incoming_;   // built, waiting for the first update of their clock
  std::vector<uint32_t> releases_;
  int depth_ = 0;
  bool updating_ = false;
  size_t live_ = 0;
};

}  // namespace engine
