#pragma once
// Recording and playing back a replay (app/replay_file.hpp).
//
// ReplayJournal takes down a live run as it goes: the frame times, and the
// inputs in the order the app fed them. ReplayFeed hands a recorded run's
// frame times and inputs back to the app, frame by frame. JournalClock stands between daily activity and the device's clock and
// either takes down its readings or gives the recorded ones back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/block_log.hpp"
#include "app/replay_file.hpp"
#include "services/activity/local_clock.hpp"

namespace app {

class ReplayJournal {
 public:
  explicit ReplayJournal(Replay start);
  void Frame(double seconds);
  void Input(const ReplayInput& input);
  // The run so far, made up from what was taken down.
  Replay Recorded() const;
  // The frame of the last input taken down (0 before the first).
  int64_t LastInputFrame() const { return inputs_.Empty() ? 0 : inputs_.Back().frame; }
  size_t InputCount() const { return inputs_.Size(); }
  // What the run started from (the store and the clock are filled in as the
  // game starts) and its frame times; the inputs are kept apart.
  Replay& Start() { return start_; }
  const Replay& Start() const { return start_; }

 private:
  // An input in a few bytes: a run takes down thousands of pointer moves and
  // taps, each of which fits. One that does not (a screen, a pasted text, a
  // phase or key past a byte) is kept whole in `whole_` and named by index.
  struct Taken {
    int64_t frame;
    float x, y;
    int32_t pointerId, key;
    int32_t whole;  // index into whole_, or -1
    ReplayInput::Kind kind;
    uint8_t phase;
    uint8_t bits;  // flag, repeat, shift
  };
  static ReplayInput Expand(const Taken& taken, const std::vector<ReplayInput>& whole);

  Replay start_;
  // One block holds a long session of play (about two hours of swipes and
  // taps, 256 KB), made with the journal, so play allocates nothing for it;
  // a longer one adds a block at a time.
  static constexpr size_t kInputsPerBlock = 8192;
  BlockLog<Taken, kInputsPerBlock> inputs_;
  std::vector<ReplayInput> whole_;
};

class ReplayFeed {
 public:
  explicit ReplayFeed(Replay replay) : replay_(std::move(replay)) {}
  const Replay& Recorded() const { return replay_; }
  // The next frame's time; false once every recorded frame was played.
  bool NextFrame(double& seconds);
  // The next input recorded for this frame (fed before its update), or null
  // when there is none left for it. Answers to the game's own requests
  // (links opened) are skipped: they come through NextUrlAnswer.
  const ReplayInput* NextInputBefore(int64_t frame);
  // Whether the next link the game opens was opened in the recorded run.
  bool NextUrlAnswer();

 private:
  Replay replay_;
  size_t run_ = 0;
  int64_t usedOfRun_ = 0;
  size_t input_ = 0;
  size_t url_ = 0;
};

// The local clock of daily activity: the device's, taken down in the
// journal, or the journal's readings played back.
class JournalClock final : public LocalClock {
 public:
  // Records into `clock` (which must outlive this) what the device says.
  static std::shared_ptr<JournalClock> Recording(ReplayClock& clock);
  static std::shared_ptr<JournalClock> Playing(ReplayClock clock);

  LocalMoment Now() const override;
  std::optional<CivilDate> LocalDateAt(int64_t utcSeconds) const override;

 private:
  JournalClock() = default;
  ReplayClock* recording_ = nullptr;
  ReplayClock played_;
  mutable size_t nextReading_ = 0;
};

}  // namespace app
