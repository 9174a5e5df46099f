/*
 * Takes down a run's frame times and inputs compactly while it is played, and hands them back in
 * the same order afterwards. The journal packs inputs into small fixed records and builds a full
 * Replay only when asked for one. The feed walks such a Replay with separate cursors for frames,
 * inputs and link answers. The clock either asks the system and notes its answers, or answers from
 * the notes alone.
 */
#include "app/replay_journal.hpp"

namespace app {

namespace {
constexpr uint8_t kFlag = 1, kRepeat = 2, kShift = 4;
}  // namespace

ReplayJournal::ReplayJournal(Replay start) : start_(std::move(start)) {
  // Frames and inputs are taken down from here on; a start that has any
  // keeps them first.
  for (const ReplayInput& input : start_.inputs) Input(input);
  // Input has just copied these into the log; left here, Recorded would return them twice.
  start_.inputs.clear();
}

void ReplayJournal::Input(const ReplayInput& input) {
  Taken taken{input.frame, input.x,         input.y, input.pointerId, input.key, -1, input.kind,
              static_cast<uint8_t>(input.phase),
              static_cast<uint8_t>((input.flag ? kFlag : 0) | (input.repeat ? kRepeat : 0) | (input.shift ? kShift : 0))};
  // The packed form has no room for a screen or a text, and its phase is one byte, so the cast
  // above may cut a larger one. Such an input is expanded from whole_ instead, while its packed
  // record still holds its place in the order and its frame.
  const bool fits = input.phase >= 0 && input.phase <= 255 && input.screen == ReplayScreen{} && !input.text;
  if (!fits) {
    taken.whole = static_cast<int32_t>(whole_.size());
    whole_.push_back(input);
  }
  inputs_.Append(taken);
}

ReplayInput ReplayJournal::Expand(const Taken& taken, const std::vector<ReplayInput>& whole) {
  if (taken.whole >= 0) return whole[static_cast<size_t>(taken.whole)];
  ReplayInput in;
  in.frame = taken.frame;
  in.kind = taken.kind;
  in.phase = taken.phase;
  in.pointerId = taken.pointerId;
  in.x = taken.x;
  in.y = taken.y;
  in.flag = (taken.bits & kFlag) != 0;
  in.key = taken.key;
  in.repeat = (taken.bits & kRepeat) != 0;
  in.shift = (taken.bits & kShift) != 0;
  return in;
}

Replay ReplayJournal::Recorded() const {
  Replay replay = start_;
  replay.inputs.reserve(inputs_.Size());
  for (size_t i = 0; i < inputs_.Size(); ++i) replay.inputs.push_back(Expand(inputs_[i], whole_));
  return replay;
}

// Times are compared exactly, so playback returns the very same doubles: 0.01, 0.01, 0.02 becomes
// [0.01, 2], [0.02, 1].
void ReplayJournal::Frame(double seconds) {
  std::vector<Replay::FrameRun>& runs = start_.frames;
  if (!runs.empty() && runs.back().seconds == seconds)
    ++runs.back().count;
  else
    runs.push_back({seconds, 1});
}

bool ReplayFeed::NextFrame(double& seconds) {
  // A loop rather than a single step, so that runs with a count of zero are passed over too.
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
    // Relies on the inputs being sorted by frame: the first later one ends the search and stays
    // for a later call.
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
    // A moment asked about again gets its first answer, the same one playback will find.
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
