#include "app/replay_journal.hpp"

namespace app {

void ReplayJournal::Frame(double seconds) {
  std::vector<Replay::FrameRun>& runs = replay_.frames;
  if (!runs.empty() && runs.back().seconds == seconds)
    ++runs.back().count;
  else
    runs.push_back({seconds, 1});
}

bool ReplayFeed::NextFrame(double& seconds) {
  while (run_ < replay_.frames.size() && usedOfRun_ >= replay_.frames[run_].count) {
    ++run_;
    usedOfRun_ = 0;
  }
  if (run_ >= replay_.frames.size()) return false;
  seconds = replay_.frames[run_].seconds;
  ++usedOfRun_;
  return true;
}

const ReplayInput* ReplayFeed::NextInputBefore(int64_t frame) {
  while (input_ < replay_.inputs.size()) {
    const ReplayInput& in = replay_.inputs[input_];
    if (in.frame > frame) return nullptr;
    ++input_;
    if (in.kind != ReplayInput::Kind::UrlOpened) return &in;
  }
  return nullptr;
}

bool ReplayFeed::NextUrlAnswer() {
  while (url_ < replay_.inputs.size()) {
    const ReplayInput& in = replay_.inputs[url_++];
    if (in.kind == ReplayInput::Kind::UrlOpened) return in.flag;
  }
  return false;
}

std::shared_ptr<JournalClock> JournalClock::Recording(ReplayClock& clock) {
  std::shared_ptr<JournalClock> c(new JournalClock());
  c->recording_ = &clock;
  return c;
}

std::shared_ptr<JournalClock> JournalClock::Playing(ReplayClock clock) {
  std::shared_ptr<JournalClock> c(new JournalClock());
  c->played_ = std::move(clock);
  return c;
}

LocalMoment JournalClock::Now() const {
  if (recording_) {
    const LocalMoment now = SystemLocalClock::Shared()->Now();
    recording_->readings.push_back(now);
    return now;
  }
  const std::vector<LocalMoment>& readings = played_.readings;
  if (readings.empty()) return {};
  // A run that reads the clock more often than the recorded one has left
  // the recording behind already; its last reading is the best answer.
  const LocalMoment& now = readings[std::min(nextReading_, readings.size() - 1)];
  ++nextReading_;
  return now;
}

std::optional<CivilDate> JournalClock::LocalDateAt(int64_t utcSeconds) const {
  if (recording_) {
    for (const ReplayClock::DateAt& known : recording_->datesAt)
      if (known.utcSeconds == utcSeconds) return known.date;
    const std::optional<CivilDate> date = SystemLocalClock::Shared()->LocalDateAt(utcSeconds);
    recording_->datesAt.push_back({utcSeconds, date});
    return date;
  }
  for (const ReplayClock::DateAt& known : played_.datesAt)
    if (known.utcSeconds == utcSeconds) return known.date;
  return std::nullopt;
}

}  // namespace app
