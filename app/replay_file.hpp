#pragma once
// A replay: everything a run took from outside the game, enough to play it
// again to the event. The seed, the version and platform that made it, the
// screen it was laid out on, the language, the store's entries as the run
// loaded them, the local clock's answers, the frame times of every frame,
// and the inputs the game acted on, each with the frame it was fed before.
//
// The file is text: a first line naming the format and its version, a JSON
// body, and a last line with the CRC-32 of everything above it:
//
//   lanecode-replay 1
//   {"game":{"version":"0.1.0",...},"frames":[[0.016666666666666666,600]],...}
//   crc32 1a2b3c4d
//
// Reading checks the whole file before it trusts any of it: a file cut short
// or with a changed byte, of another format version or from another version
// of the game is refused with a message that says which.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/kv_store.hpp"
#include "services/activity/local_clock.hpp"

namespace app {

struct ReplayScreen {
  int width = 0, height = 0;  // framebuffer pixels
  float pixelRatio = 1;
  float safeLeft = 0, safeRight = 0, safeTop = 0, safeBottom = 0;
  bool operator==(const ReplayScreen&) const = default;
};

// One thing from outside, fed before the update of frame `frame` (the
// frame counter as the loop will count it, from 1).
struct ReplayInput {
  enum class Kind : uint8_t { Pointer, Key, Visibility, Resize, Copied, Pasted, UrlOpened, MotionWish };
  int64_t frame = 0;
  Kind kind = Kind::Pointer;
  // Pointer: phase (Down, Move, Up, Cancel as 0 to 3), id, position, touch.
  int phase = 0;
  int pointerId = 0;
  float x = 0, y = 0;
  // pointer: a touch; key: down; visibility: hidden; copied / url: it worked;
  // motion wish: the system asks for less motion
  bool flag = false;
  // Key: the key's number, whether it repeats and whether Shift is held.
  int key = 0;
  bool repeat = false;
  bool shift = false;
  ReplayScreen screen;              // Resize
  std::optional<std::string> text;  // Pasted: the text the clipboard gave, or none
  bool operator==(const ReplayInput&) const = default;
};

// The local clock as the run saw it: every reading in order, and the local
// dates of the moments it asked about.
struct ReplayClock {
  std::vector<LocalMoment> readings;
  struct DateAt {
    int64_t utcSeconds = 0;
    std::optional<CivilDate> date;
    bool operator==(const DateAt&) const = default;
  };
  std::vector<DateAt> datesAt;
  bool operator==(const ReplayClock&) const = default;
};

struct Replay {
  std::string gameVersion;
  std::string platform;  // "Desktop", "Web" or "Headless": the service keys follow it
  std::string language;
  // The system's wish for less motion at the start; its changes are inputs.
  bool prefersReducedMotion = false;
  std::optional<uint64_t> seed;
  ReplayScreen screen;
  engine::StoreEntries store;
  ReplayClock clock;
  // The frame times in order, run-length coded: [seconds, frames].
  struct FrameRun {
    double seconds = 0;
    int64_t count = 0;
    bool operator==(const FrameRun&) const = default;
  };
  std::vector<FrameRun> frames;
  std::vector<ReplayInput> inputs;  // by frame, in the order they arrived

  int64_t FrameCount() const;
  bool operator==(const Replay&) const = default;
};

inline constexpr int kReplayFormatVersion = 1;

std::string EncodeReplay(const Replay& replay);

struct ReplayReadResult {
  std::optional<Replay> replay;
  std::string error;  // why it was refused; empty when read
};

// `gameVersion` is the version of the game that is to play it.
ReplayReadResult DecodeReplay(const std::string& text, const std::string& gameVersion);

}  // namespace app
