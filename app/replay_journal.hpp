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

#include "app/replay_file.hpp"
#include "services/activity/local_clock.hpp"

namespace app {

class ReplayJournal {
 public:
  explicit ReplayJournal(Replay start) : replay_(std::move(start)) {}
  void Frame(double seconds);
  void Input(const ReplayInput& input) { replay_.inputs.push_back(input); }
  // The run so far.
  const Replay& Recorded() const { return replay_; }
  Replay& Start() { return replay_; }

 private:
  Replay replay_;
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
